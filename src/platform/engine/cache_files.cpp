/*
 * Stores blobs of bytes in a folder held in one process-wide string; while that string is empty,
 * read() and write() give up at once without a log line. Both build the same header from kind and
 * stamp through headerOf(), so read() can compare it byte for byte before it looks at the body.
 * hash() then ties the body to the value stored in front of it. Numbers are written in the
 * machine's own byte order, so a file is meant for the kind of machine that made it.
 */
#include "platform/engine/cache_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "platform/engine/log.h"

namespace dig {

namespace {

constexpr char kMagic[8] = {'D', 'I', 'G', 'C', 'A', 'C', 'H', 'E'};
// 256 MiB, the largest body read() accepts; write() does not check against it.
constexpr uint64_t kMaxBody = 256ull << 20;

std::string& folder() {
    static std::string d;
    return d;
}

// Closes its file when the scope ends, on early returns too. A null file is allowed, and whoever
// closes by hand sets f to null so that it is not closed twice.
struct File {
    std::FILE* f;
    explicit File(std::FILE* file) : f(file) {}
    ~File() {
        if (f) std::fclose(f);
    }
};

// The header: the magic, then the kind and the stamp, each with its length, then the body's
// length and hash.
std::string headerOf(const std::string& kind, const std::string& stamp) {
    std::string h(kMagic, sizeof kMagic);
    // A length before each text keeps the border between them clear: "ab" with "c" and "a" with
    // "bc" give different headers. Kind "nav" with stamp "v1" takes 8 + 4 + 3 + 4 + 2 = 21 bytes.
    for (const std::string* s : {&kind, &stamp}) {
        uint32_t n = static_cast<uint32_t>(s->size());
        h.append(reinterpret_cast<const char*>(&n), sizeof n);
        h += *s;
    }
    return h;
}

}  // namespace

const std::string& CacheFiles::dir() {
    return folder();
}

void CacheFiles::setDir(const std::string& d) {
    folder() = d;
}

std::string CacheFiles::defaultDir() {
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/digsite";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/digsite";
    return {};
}

// Eats 32-byte blocks, then 8-byte words, then single bytes: 45 bytes make one block, one word and
// five bytes. How the data is split over calls matters: 8 bytes at once are one word, but two
// calls of 4 mix eight single bytes, so the same content must be fed in the same pieces to get the
// same value.
uint64_t CacheFiles::hash(uint64_t h, const void* data, size_t n) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    auto step = [](uint64_t x, uint64_t w) {
        x = (x ^ w) * kMul;
        return x ^ (x >> 29);
    };
    // Four lanes side by side: each step waits on the one before in its lane only, so a
    // terrain's megabytes take a quarter of the time one lane would.
    if (n >= 32) {
        // Each lane starts from a different value, so equal words in two lanes still leave them
        // with different results.
        uint64_t a = h, b = h ^ 0x243F6A8885A308D3ull, c = h ^ 0x13198A2E03707344ull,
                 d = h ^ 0xA4093822299F31D0ull;
        for (; i + 32 <= n; i += 32) {
            uint64_t w[4];
            std::memcpy(w, p + i, 32);
            a = step(a, w[0]);
            b = step(b, w[1]);
            c = step(c, w[2]);
            d = step(d, w[3]);
        }
        h = step(step(step(step(h, a), b), c), d);
    }
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = step(h, w);
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

std::optional<std::vector<unsigned char>> CacheFiles::read(const std::string& name,
                                                           const std::string& kind,
                                                           const std::string& stamp) {
    if (folder().empty()) return std::nullopt;
    std::string path = folder() + "/" + name;
    File file(std::fopen(path.c_str(), "rb"));
    if (!file.f) return std::nullopt;  // not made yet
    // got has exactly the expected length; a file too short for it fails the read, and another
    // kind or stamp fails the comparison.
    std::string want = headerOf(kind, stamp), got(want.size(), '\0');
    uint64_t size = 0, bodyHash = 0;
    const char* fault = nullptr;
    std::vector<unsigned char> body;
    if (std::fread(got.data(), got.size(), 1, file.f) != 1 || got != want) {
        fault = "it was made from something else";
    } else if (std::fread(&size, sizeof size, 1, file.f) != 1 ||
               std::fread(&bodyHash, sizeof bodyHash, 1, file.f) != 1 || size == 0 ||
               size > kMaxBody) {
        fault = "its length is out of range";
    } else {
        // The length has been checked by now, so a damaged one cannot ask for a huge allocation.
        // After the body the file must end: one further byte counts as a fault.
        body.resize(static_cast<size_t>(size));
        if (std::fread(body.data(), body.size(), 1, file.f) != 1 || std::fgetc(file.f) != EOF)
            fault = "it is cut short or too long";
        else if (hash(kHashStart, body.data(), body.size()) != bodyHash)
            fault = "its content does not match its hash";
    }
    if (fault) {
        Log::error("cache file " + path + " is damaged (" + fault + "): making it anew");
        // Closed before the removal, since some systems refuse to delete an open file.
        std::fclose(file.f);
        file.f = nullptr;
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return std::nullopt;
    }
    return body;
}

bool CacheFiles::write(const std::string& name, const std::string& kind, const std::string& stamp,
                       const void* body, size_t size) {
    if (folder().empty()) return false;
    std::string path = folder() + "/" + name;
    std::error_code ec;
    // The name may hold subfolders, so the parent of the full path is made. An error here is not
    // looked at, as opening the temporary file then fails and is reported.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string header = headerOf(kind, stamp);
    uint64_t n = size, h = hash(kHashStart, body, size);
    static std::mt19937_64 names(std::random_device{}());
    // The temporary file sits beside its target, which keeps the rename within one folder; the
    // random number keeps two writers off each other's unfinished file.
    std::string temp = path + "." + std::to_string(names()) + ".part";
    bool ok = false;
    {
        File file(std::fopen(temp.c_str(), "wb"));
        ok = file.f && std::fwrite(header.data(), header.size(), 1, file.f) == 1 &&
             std::fwrite(&n, sizeof n, 1, file.f) == 1 &&
             std::fwrite(&h, sizeof h, 1, file.f) == 1 &&
             (size == 0 || std::fwrite(body, size, 1, file.f) == 1) && std::fflush(file.f) == 0;
        // Closing can still report a failed write, so its result counts before the file may be
        // renamed over the old one.
        if (file.f && std::fclose(file.f) != 0) ok = false;
        file.f = nullptr;
    }
    std::string why = ok ? "" : std::strerror(errno);
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
        why = ec.message();
    }
    if (!ok) {
        // The reason was copied into why beforehand, because this call reuses ec.
        std::filesystem::remove(temp, ec);
        Log::error("cache file " + path + " could not be written: " + why);
    }
    return ok;
}

}  // namespace dig
