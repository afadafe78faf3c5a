// Collision trees kept on disk between runs of the game: one file per tree, named by the hash
// of its triangles, written whole or not at all (a temporary file renamed into place), and
// checked before use (its header against the triangles it is for, its body against the hash
// stored with it), so a damaged or foreign file is built anew rather than trusted.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace dig::detail {

// A 64-bit hash of bytes, continued from `h` (the same one names the trees).
uint64_t hashBytes(uint64_t h, const void* data, size_t n);

// What a tree is for: the hash of its triangles, their count and the box they fill.
struct TreeKey {
    uint64_t key = 0;
    int triangles = 0;
    btVector3 lo, hi;
};

// The tree for `k` from the folder; null when there is none, or when the file is damaged or
// was written by another build of the physics library (one log line, and the file goes).
std::shared_ptr<btOptimizedBvh> readTree(const std::string& dir, const TreeKey& k);
// Writes the tree for `k` into the folder (made when missing); false, with one log line,
// when it cannot.
bool writeTree(const std::string& dir, const TreeKey& k, const btOptimizedBvh& tree);

}  // namespace dig::detail
