/*
 * Meshes are made by registered generators on demand and kept under their full name, so "rock" and
 * "rock:3" are two entries. get stamps a kept mesh with the current period or makes a new one, and
 * releaseUnused compares those stamps with the period, which it advances on each call. The state
 * is shared without a lock, so calls must not overlap between threads.
 */
#include "platform/mesh/mesh_library.h"

#include <map>
#include <set>

#include "platform/engine/log.h"

namespace dig {
namespace {
// Release periods an unused mesh outlives: a level left for the level selection and started
// again from there (two scene loads) finds its terrain still made.
constexpr unsigned kKeptPeriods = 2;

struct Made {
    std::shared_ptr<const Mesh> mesh;
    unsigned lastAsked = 0;  // the release period in which it was last asked for
};
struct State {
    std::map<std::string, MeshLibrary::Generator> generators;
    std::map<std::string, Made> made;
    std::set<std::string> reported;
    unsigned period = 0;
};
// Built on the first call, so a generator can be added before main without depending on
// initialisation order.
State& st() {
    static State s;
    return s;
}
}  // namespace

void MeshLibrary::add(const std::string& baseName, Generator g) {
    st().generators[baseName] = std::move(g);
}

bool MeshLibrary::has(const std::string& name) {
    std::string base = name.substr(0, name.find(':'));
    return st().generators.count(base) > 0;
}

std::shared_ptr<const Mesh> MeshLibrary::get(const std::string& name) {
    auto& s = st();
    if (auto it = s.made.find(name); it != s.made.end()) {
        it->second.lastAsked = s.period;
        return it->second.mesh;
    }
    size_t colon = name.find(':');
    std::string base = name.substr(0, colon);
    std::string param = colon == std::string::npos ? "" : name.substr(colon + 1);
    auto g = s.generators.find(base);
    if (g == s.generators.end()) {
        // insert succeeds once per full name, so a lookup repeated each frame logs a single line
        // until clearCache.
        if (s.reported.insert(name).second) Log::error("no mesh named \"" + name + "\"");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>(g->second(param));
    // Bounds are set here, before the mesh is shared as const, so generators need not do it.
    mesh->computeBounds();
    s.made[name] = {mesh, s.period};
    return mesh;
}

void MeshLibrary::clearCache() {
    st().made.clear();
    st().reported.clear();
}

MeshLibrary::Kept MeshLibrary::kept() {
    Kept k;
    for (auto& [name, made] : st().made) {
        const Mesh* m = made.mesh.get();
        ++k.meshes;
        k.bytes += m->positions.capacity() * sizeof(Vec3) + m->normals.capacity() * sizeof(Vec3) +
                   m->colors.capacity() * sizeof(Color) + m->indices.capacity() * sizeof(uint32_t);
    }
    return k;
}

size_t MeshLibrary::releaseUnused(bool all) {
    auto& s = st();
    size_t freed = 0;
    for (auto it = s.made.begin(); it != s.made.end();) {
        // A count of one is the library's own pointer.
        bool held = it->second.mesh.use_count() > 1;
        if (!held && (all || s.period - it->second.lastAsked >= kKeptPeriods)) {
            it = s.made.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    // Advanced after the sweep: a mesh last asked for in period 5 survives the sweeps of periods 5
    // and 6 and goes in that of period 7.
    ++s.period;
    return freed;
}

std::vector<std::string> MeshLibrary::cached() {
    std::vector<std::string> out;
    for (auto& [n, m] : st().made)
        out.push_back(n);
    return out;
}

std::vector<std::string> MeshLibrary::names() {
    std::vector<std::string> out;
    for (auto& [n, g] : st().generators)
        out.push_back(n);
    return out;
}

}  // namespace dig
