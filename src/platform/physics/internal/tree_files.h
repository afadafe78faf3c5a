// Collision trees kept between runs of the game in the cache folder (CacheFiles): one file per
// tree, named by the hash of its triangles and stamped with what it was built for.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

namespace dig::detail {

// What a tree is for: the hash of its triangles, their count and the box they fill.
struct TreeKey {
    uint64_t key = 0;
    int triangles = 0;
    btVector3 lo, hi;
};

// The tree for `k` from the cache folder; null when there is none, or when its file is damaged
// or was written by another build of the physics library.
std::shared_ptr<btOptimizedBvh> readTree(const TreeKey& k);
// Keeps the tree for `k` in the cache folder; false when there is none or the write failed.
bool writeTree(const TreeKey& k, const btOptimizedBvh& tree);

}  // namespace dig::detail
