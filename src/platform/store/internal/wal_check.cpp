#include "platform/store/internal/wal_check.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace dig {

namespace {

// The log's layout: a 32-byte header, then frames of a 24-byte header and one page. Fields
// are big-endian; the checksums add 32-bit words in the byte order the header's magic names.
constexpr uint32_t kMagicLittle = 0x377f0682, kMagicBig = 0x377f0683;
constexpr uint32_t kVersion = 3007000;
constexpr size_t kHeader = 32, kFrameHeader = 24;

uint32_t be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t le32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

struct Sum {
    uint32_t s0 = 0, s1 = 0;
};
// The log's running checksum over N bytes (a multiple of 8).
Sum addSum(Sum s, const uint8_t* p, size_t n, bool bigEndian) {
    for (size_t i = 0; i + 8 <= n; i += 8) {
        uint32_t a = bigEndian ? be32(p + i) : le32(p + i);
        uint32_t b = bigEndian ? be32(p + i + 4) : le32(p + i + 4);
        s.s0 += a + s.s1;
        s.s1 += b + s.s0;
    }
    return s;
}

}  // namespace

WalCheck checkWriteAheadLog(const std::string& walPath) {
    WalCheck out;
    std::ifstream in(walPath, std::ios::binary);
    if (!in) return out;
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < kHeader) return out;  // nothing SQLite would read

    const uint32_t magic = be32(b.data());
    const bool bigEndian = magic == kMagicBig;
    uint32_t pageSize = be32(b.data() + 8);
    if (pageSize == 1) pageSize = 65536;
    const bool pageSizeOk =
        pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    Sum head = addSum({}, b.data(), 24, bigEndian);
    const bool headerOk = (magic == kMagicLittle || magic == kMagicBig) &&
                          be32(b.data() + 4) == kVersion && pageSizeOk &&
                          head.s0 == be32(b.data() + 24) && head.s1 == be32(b.data() + 28);
    if (!headerOk) {
        // SQLite takes such a log for an empty one; pages after it would be dropped.
        const size_t smallest = kHeader + kFrameHeader + 512;
        if (b.size() >= smallest) {
            out.damaged = true;
            out.why = "its header is damaged and " + std::to_string(b.size() - kHeader) +
                      " bytes of frames follow it";
        }
        return out;
    }
    const uint32_t salt1 = be32(b.data() + 16), salt2 = be32(b.data() + 20);
    const size_t frameSize = kFrameHeader + pageSize;
    const size_t frames = (b.size() - kHeader) / frameSize;
    auto frameAt = [&](size_t i) { return b.data() + kHeader + i * frameSize; };
    auto ours = [&](const uint8_t* f) { return be32(f + 8) == salt1 && be32(f + 12) == salt2; };

    // The frames SQLite replays: ours (this generation's salts), each checksum chained on.
    Sum sum = head;
    size_t good = 0;
    for (; good < frames; ++good) {
        const uint8_t* f = frameAt(good);
        if (!ours(f) || be32(f) == 0) break;
        Sum next = addSum(sum, f, 8, bigEndian);
        next = addSum(next, f + kFrameHeader, pageSize, bigEndian);
        if (next.s0 != be32(f + 16) || next.s1 != be32(f + 20)) break;
        sum = next;
    }
    // Frames after that point are old (another generation's salts), or the unfinished last
    // transaction, or left from one that was rolled back: none of them ends a commit of this
    // generation. One that does was saved, and SQLite would drop it.
    int lostCommits = 0;
    for (size_t i = good + 1; i < frames; ++i)
        if (ours(frameAt(i)) && be32(frameAt(i) + 4) != 0) ++lostCommits;
    if (lostCommits > 0) {
        out.damaged = true;
        out.why = "frame " + std::to_string(good + 1) + " of " + std::to_string(frames) +
                  " fails its checksum, and " + std::to_string(lostCommits) +
                  (lostCommits == 1 ? " committed transaction follows it"
                                    : " committed transactions follow it");
    }
    return out;
}

}  // namespace dig
