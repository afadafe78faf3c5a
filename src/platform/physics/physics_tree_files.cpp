#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/cache_files.h"
#include "platform/physics/internal/tree_files.h"

namespace dig::detail {

namespace {

// The image's layout belongs to one version of Bullet and one pointer size.
constexpr const char* kKind = "collision tree 1";

std::string nameOf(const TreeKey& k) {
    char name[64];
    std::snprintf(name, sizeof name, "trees/%016llx-%d.tree",
                  static_cast<unsigned long long>(k.key), k.triangles);
    return name;
}

// What the tree was built for, as bytes: the triangles' hash, count and box, and the build of
// the physics library.
std::string stampOf(const TreeKey& k) {
    struct {
        uint64_t key;
        int32_t triangles, bulletVersion, pointerSize, pad;
        float lo[3], hi[3];
    } s{};
    s.key = k.key;
    s.triangles = k.triangles;
    s.bulletVersion = btGetVersion();
    s.pointerSize = static_cast<int32_t>(sizeof(void*));
    for (int i = 0; i < 3; ++i) {
        s.lo[i] = static_cast<float>(k.lo[i]);
        s.hi[i] = static_cast<float>(k.hi[i]);
    }
    return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// A tree read back: Bullet restores its image in place as a plain quantized tree, which the
// triangle shape cannot take, so a tree of the shape's own kind takes over its fields (reached
// through this class, which may name them) and reads its nodes where they lie in the image.
class ReadTree : public btOptimizedBvh {
  public:
    explicit ReadTree(const btQuantizedBvh& image) {
        m_bvhAabbMin = image.*(&ReadTree::m_bvhAabbMin);
        m_bvhAabbMax = image.*(&ReadTree::m_bvhAabbMax);
        m_bvhQuantization = image.*(&ReadTree::m_bvhQuantization);
        m_bulletVersion = image.*(&ReadTree::m_bulletVersion);
        m_curNodeIndex = image.*(&ReadTree::m_curNodeIndex);
        m_useQuantization = image.*(&ReadTree::m_useQuantization);
        borrow(m_leafNodes, image.*(&ReadTree::m_leafNodes));
        borrow(m_contiguousNodes, image.*(&ReadTree::m_contiguousNodes));
        borrow(m_quantizedLeafNodes, image.*(&ReadTree::m_quantizedLeafNodes));
        borrow(m_quantizedContiguousNodes, image.*(&ReadTree::m_quantizedContiguousNodes));
        m_traversalMode = image.*(&ReadTree::m_traversalMode);
        borrow(m_SubtreeHeaders, image.*(&ReadTree::m_SubtreeHeaders));
        m_subtreeHeaderCount = image.*(&ReadTree::m_subtreeHeaderCount);
    }

  private:
    // The array reads the image's memory and never frees it (the image goes after the tree).
    template <class Array>
    static void borrow(Array& to, const Array& from) {
        if (from.size() == 0) return;
        to.initializeFromBuffer(const_cast<void*>(static_cast<const void*>(&from[0])), from.size(),
                                from.size());
    }
};

}  // namespace

std::shared_ptr<btOptimizedBvh> readTree(const TreeKey& k) {
    auto body = CacheFiles::read(nameOf(k), kKind, stampOf(k));
    if (!body) return nullptr;
    auto image = std::make_shared<std::vector<unsigned char>>(std::move(*body));
    btQuantizedBvh* restored = btQuantizedBvh::deSerializeInPlace(
        image->data(), static_cast<unsigned>(image->size()), false);
    if (!restored) return nullptr;
    return std::shared_ptr<btOptimizedBvh>(new ReadTree(*restored),
                                           [image, restored](btOptimizedBvh* t) {
                                               delete t;
                                               restored->~btQuantizedBvh();
                                           });
}

bool writeTree(const TreeKey& k, const btOptimizedBvh& tree) {
    if (CacheFiles::dir().empty()) return false;
    unsigned size = tree.calculateSerializeBufferSize();
    void* block = btAlignedAlloc(size, 16);
    bool ok = tree.serializeInPlace(block, size, false) &&
              CacheFiles::write(nameOf(k), kKind, stampOf(k), block, size);
    btAlignedFree(block);
    return ok;
}

}  // namespace dig::detail
