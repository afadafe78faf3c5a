// The parameter text after a mesh name's colon: "rock:3" (a bare number is the seed) or
// "terrain:size=120,seed=2,pit=0" (named numbers, comma separated). Unknown entries, and
// values outside the range a generator allows, are reported once in the log and their
// defaults kept. A value that is not a finite number never reaches a generator: the scene
// loader refuses the name (check()), and a generator reached another way keeps its default.
#pragma once

#include <climits>
#include <map>
#include <string>

namespace dig {

class MeshParams {
  public:
    MeshParams(const std::string& meshName, const std::string& text);
    // A named number within lo..hi (both included).
    float number(const std::string& key, float fallback, float lo = -1e9f, float hi = 1e9f) const;
    // A named whole number within lo..hi; a fraction is cut towards zero.
    int integer(const std::string& key, int fallback, int lo = INT_MIN, int hi = INT_MAX) const;
    unsigned seed(unsigned fallback = 0) const {
        return static_cast<unsigned>(integer("seed", static_cast<int>(fallback)));
    }
    // Reports every given key that none of the generator's reads asked for.
    void reportUnused() const;

    // Why the parameters of a full mesh name ("road:length=inf") cannot be read: the first
    // value that is not a finite number. Empty when every value reads (or there are none).
    static std::string check(const std::string& fullName);

  private:
    std::string meshName_;
    std::map<std::string, float> values_;
    mutable std::map<std::string, bool> used_;
};

}  // namespace dig
