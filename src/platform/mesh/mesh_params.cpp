#include "platform/mesh/internal/mesh_params.h"

#include <cstdlib>

#include "platform/engine/log.h"

namespace dig {

MeshParams::MeshParams(const std::string& meshName, const std::string& text) : meshName_(meshName) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(',', pos);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string key = eq == std::string::npos ? "seed" : item.substr(0, eq);
        std::string val = eq == std::string::npos ? item : item.substr(eq + 1);
        char* stop = nullptr;
        float v = std::strtof(val.c_str(), &stop);
        if (val.empty() || *stop != '\0') {
            Log::error("mesh \"" + meshName_ + "\": \"" + item + "\" is not a number");
            continue;
        }
        values_[key] = v;
        used_[key] = false;
    }
}

float MeshParams::number(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    used_[key] = true;
    return it->second;
}

int MeshParams::integer(const std::string& key, int fallback) const {
    return static_cast<int>(number(key, static_cast<float>(fallback)));
}

void MeshParams::reportUnused() const {
    for (auto& [k, used] : used_)
        if (!used) Log::error("mesh \"" + meshName_ + "\": unknown parameter \"" + k + "\"");
}

}  // namespace dig
