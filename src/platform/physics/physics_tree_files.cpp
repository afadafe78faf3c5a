#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>
#include <vector>

#include "platform/engine/log.h"
#include "platform/physics/internal/tree_files.h"

namespace dig::detail {

namespace {

constexpr char kMagic[8] = {'D', 'I', 'G', 'T', 'R', 'E', 'E', '1'};

// Fixed-size header before Bullet's own in-place image of the tree.
struct Header {
    char magic[8];
    uint64_t key;
    int32_t triangles;
    int32_t bulletVersion;  // the image's layout belongs to one version of the library
    uint32_t pointerSize;
    uint32_t reserved;
    float lo[3], hi[3];
    uint64_t bodySize;
    uint64_t bodyHash;
};

std::string fileName(const std::string& dir, const TreeKey& k) {
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%d.tree", static_cast<unsigned long long>(k.key),
                  k.triangles);
    return dir + name;
}

Header headerFor(const TreeKey& k) {
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = k.key;
    h.triangles = k.triangles;
    h.bulletVersion = btGetVersion();
    h.pointerSize = sizeof(void*);
    for (int i = 0; i < 3; ++i) {
        h.lo[i] = static_cast<float>(k.lo[i]);
        h.hi[i] = static_cast<float>(k.hi[i]);
    }
    return h;
}

bool sameTree(const Header& a, const Header& b) {
    return std::memcmp(a.magic, b.magic, sizeof a.magic) == 0 && a.key == b.key &&
           a.triangles == b.triangles && a.bulletVersion == b.bulletVersion &&
           a.pointerSize == b.pointerSize && std::memcmp(a.lo, b.lo, sizeof a.lo) == 0 &&
           std::memcmp(a.hi, b.hi, sizeof a.hi) == 0;
}

struct File {
    std::FILE* f;
    explicit File(std::FILE* file) : f(file) {}
    ~File() {
        if (f) std::fclose(f);
    }
};

// A tree read back: Bullet restores its image in place as a plain quantized tree, which the
// triangle shape cannot take, so its contents are copied into a tree of the shape's own kind
// (the fields are reached through this class, which may name them).
class ReadTree : public btOptimizedBvh {
  public:
    explicit ReadTree(const btQuantizedBvh& image) {
        m_bvhAabbMin = image.*(&ReadTree::m_bvhAabbMin);
        m_bvhAabbMax = image.*(&ReadTree::m_bvhAabbMax);
        m_bvhQuantization = image.*(&ReadTree::m_bvhQuantization);
        m_bulletVersion = image.*(&ReadTree::m_bulletVersion);
        m_curNodeIndex = image.*(&ReadTree::m_curNodeIndex);
        m_useQuantization = image.*(&ReadTree::m_useQuantization);
        m_leafNodes = image.*(&ReadTree::m_leafNodes);
        m_contiguousNodes = image.*(&ReadTree::m_contiguousNodes);
        m_quantizedLeafNodes = image.*(&ReadTree::m_quantizedLeafNodes);
        m_quantizedContiguousNodes = image.*(&ReadTree::m_quantizedContiguousNodes);
        m_traversalMode = image.*(&ReadTree::m_traversalMode);
        m_SubtreeHeaders = image.*(&ReadTree::m_SubtreeHeaders);
        m_subtreeHeaderCount = image.*(&ReadTree::m_subtreeHeaderCount);
    }
};

}  // namespace

uint64_t hashBytes(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    }
    for (; i < n; ++i)
        h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

std::shared_ptr<btOptimizedBvh> readTree(const std::string& dir, const TreeKey& k) {
    std::string path = fileName(dir, k);
    File file(std::fopen(path.c_str(), "rb"));
    if (!file.f) return nullptr;  // not made yet
    Header want = headerFor(k), got{};
    const char* fault = nullptr;
    void* block = nullptr;
    if (std::fread(&got, sizeof got, 1, file.f) != 1 || !sameTree(want, got)) {
        fault = "its header does not match the triangles it is named after";
    } else if (got.bodySize == 0 || got.bodySize > (64u << 20)) {
        fault = "its size is out of range";
    } else {
        block = btAlignedAlloc(static_cast<size_t>(got.bodySize), 16);
        if (std::fread(block, static_cast<size_t>(got.bodySize), 1, file.f) != 1 ||
            std::fgetc(file.f) != EOF)
            fault = "it is cut short or too long";
        else if (hashBytes(0xCBF29CE484222325ull, block, static_cast<size_t>(got.bodySize)) !=
                 got.bodyHash)
            fault = "its content does not match its hash";
    }
    if (fault) {
        if (block) btAlignedFree(block);
        Log::error("collision tree " + path + " is damaged (" + fault + "): building it anew");
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return nullptr;
    }
    btQuantizedBvh* image =
        btQuantizedBvh::deSerializeInPlace(block, static_cast<unsigned>(got.bodySize), false);
    std::shared_ptr<btOptimizedBvh> tree;
    if (image) {
        tree = std::make_shared<ReadTree>(*image);
        image->~btQuantizedBvh();
    }
    btAlignedFree(block);
    return tree;
}

bool writeTree(const std::string& dir, const TreeKey& k, const btOptimizedBvh& tree) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    unsigned size = tree.calculateSerializeBufferSize();
    std::vector<unsigned char> image;
    void* block = btAlignedAlloc(size, 16);
    bool ok = tree.serializeInPlace(block, size, false);
    if (ok)
        image.assign(static_cast<unsigned char*>(block), static_cast<unsigned char*>(block) + size);
    btAlignedFree(block);
    std::string path = fileName(dir, k);
    if (!ok) {
        Log::error("collision tree " + path + " could not be written: the tree did not serialise");
        return false;
    }
    Header h = headerFor(k);
    h.bodySize = size;
    h.bodyHash = hashBytes(0xCBF29CE484222325ull, image.data(), image.size());
    // Another copy of the game may write the same tree at the same moment: each writes its own
    // temporary file, and the rename makes one of them the tree.
    static std::mt19937_64 names(std::random_device{}());
    std::string temp = path + "." + std::to_string(names()) + ".part";
    {
        File file(std::fopen(temp.c_str(), "wb"));
        ok = file.f && std::fwrite(&h, sizeof h, 1, file.f) == 1 &&
             std::fwrite(image.data(), image.size(), 1, file.f) == 1 && std::fflush(file.f) == 0;
        if (file.f && std::fclose(file.f) != 0) ok = false;
        file.f = nullptr;
    }
    if (ok) {
        std::filesystem::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        Log::error("collision tree " + path + " could not be written: " +
                   (ec ? ec.message() : std::string(std::strerror(errno))));
        return false;
    }
    return true;
}

}  // namespace dig::detail
