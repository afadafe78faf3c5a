// What the game can make again but would rather not (terrain collision trees, navigation
// meshes), kept between runs in a cache folder: $XDG_CACHE_HOME/digsite, else
// ~/.cache/digsite, when the game sets it; none by default (tests, scenario runs), so nothing
// is kept unless asked for.
//
// A cache file is written whole or not at all (a temporary file renamed into place, so two
// copies of the game writing the same file at once leave one of them) and checked before use:
// its kind, the stamp of what it was made from, its length and the hash of its body must all
// match, else it is removed with one log line and the caller makes the thing anew. Deleting the
// folder is always safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dig {

class CacheFiles {
  public:
    // The folder ("" when nothing is kept).
    static const std::string& dir();
    static void setDir(const std::string& dir);
    // The game's own place for it: $XDG_CACHE_HOME/digsite, else ~/.cache/digsite ("" when
    // neither is known).
    static std::string defaultDir();

    // A 64-bit hash of bytes, continued from `h` (names cache files by their content).
    static constexpr uint64_t kHashStart = 0xCBF29CE484222325ull;
    static uint64_t hash(uint64_t h, const void* data, size_t n);

    // The body of `dir()/name`; nothing when there is no such file (silently) or when it is not
    // one of `kind` made from `stamp` or is damaged (one log line; the file is removed). The
    // body's bytes start 16-byte aligned.
    static std::optional<std::vector<unsigned char>> read(const std::string& name,
                                                          const std::string& kind,
                                                          const std::string& stamp);
    // Writes `dir()/name` (making the folders); false, with one log line, when it cannot.
    static bool write(const std::string& name, const std::string& kind, const std::string& stamp,
                      const void* body, size_t size);
};

}  // namespace dig
