// The parameter text after a mesh name's colon: "rock:3" (a bare number is the seed) or
// "terrain:size=120,seed=2,pit=0" (named numbers, comma separated). Unknown or malformed
// entries are reported once in the log and their defaults kept.
#pragma once

#include <map>
#include <string>

namespace dig {

class MeshParams {
  public:
    MeshParams(const std::string& meshName, const std::string& text);
    float number(const std::string& key, float fallback) const;
    int integer(const std::string& key, int fallback) const;
    unsigned seed(unsigned fallback = 0) const {
        return static_cast<unsigned>(integer("seed", static_cast<int>(fallback)));
    }
    // Reports every given key that none of the generator's reads asked for.
    void reportUnused() const;

  private:
    std::string meshName_;
    std::map<std::string, float> values_;
    mutable std::map<std::string, bool> used_;
};

}  // namespace dig
