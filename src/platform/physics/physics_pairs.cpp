/*
 * A hash table of pairs kept in two arrays: pairs_ is packed for fast walks, and slots_ holds each
 * pair's index plus one, with 0 for empty. Collisions probe the next slot, going round at the end.
 */
#include "platform/physics/internal/physics_pairs.h"

namespace dig::detail {

namespace {
size_t hashOf(const PairKey& k) {
    uint64_t h =
        k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return static_cast<size_t>(h ^ (h >> 31));
}
}  // namespace

// Gives the key's slot, or the empty one where it would go. The mask needs a power-of-two,
// non-zero slot count, and the loop ends only because insert keeps half the slots empty.
size_t PairTable::slotOf(const PairKey& key) const {
    size_t mask = slots_.size() - 1;
    size_t i = hashOf(key) & mask;
    while (slots_[i] != 0 && !(pairs_[slots_[i] - 1].key == key))
        i = (i + 1) & mask;
    return i;
}

Pair& PairTable::insert(const PairKey& key, bool& added) {
    // At 64 slots the 33rd pair doubles the table, since 33 * 2 is over 64.
    if ((pairs_.size() + 1) * 2 > slots_.size()) rehash(slots_.empty() ? 64 : slots_.size() * 2);
    size_t i = slotOf(key);
    added = slots_[i] == 0;
    if (added) {
        pairs_.push_back({});
        pairs_.back().key = key;
        slots_[i] = static_cast<uint32_t>(pairs_.size());
    }
    return pairs_[slots_[i] - 1];
}

void PairTable::removeAt(size_t index) {
    // Empty its slot, then move back the entries after it that would no longer be found.
    size_t mask = slots_.size() - 1;
    size_t hole = slotOf(pairs_[index].key);
    slots_[hole] = 0;
    for (size_t i = (hole + 1) & mask; slots_[i] != 0; i = (i + 1) & mask) {
        size_t home = hashOf(pairs_[slots_[i] - 1].key) & mask;
        // Movable into the hole when its home is not in (hole, i], going round.
        bool between = hole < i ? (home > hole && home <= i) : (home > hole || home <= i);
        if (between) continue;
        slots_[hole] = slots_[i];
        slots_[i] = 0;
        hole = i;
    }
    size_t last = pairs_.size() - 1;
    // The last pair fills the gap, so indices and references to it change. Its slot is looked up
    // while its key is still in place.
    if (index != last) {
        slots_[slotOf(pairs_[last].key)] = static_cast<uint32_t>(index + 1);
        pairs_[index] = pairs_[last];
    }
    pairs_.pop_back();
}

void PairTable::rehash(size_t slots) {
    slots_.assign(slots, 0u);
    for (size_t p = 0; p < pairs_.size(); ++p)
        slots_[slotOf(pairs_[p].key)] = static_cast<uint32_t>(p + 1);
}

void PairTable::purge(uint64_t id) {
    // Backwards, because removeAt moves the last pair into i, and that one has been checked
    // already.
    for (size_t i = pairs_.size(); i-- > 0;) {
        const Pair& p = pairs_[i];
        if (p.key.a == id || p.key.b == id || p.a->id == id || p.b->id == id) removeAt(i);
    }
}

void PairTable::clear() {
    pairs_.clear();
    slots_.clear();
}

}  // namespace dig::detail
