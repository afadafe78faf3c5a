// Touching collider pairs (internal to the physics world): one flat table that lives from step
// to step. Every step marks the pairs its contact manifolds show; a pair the step did not mark
// has stopped touching and leaves the table.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/internal/physics_world.h"

namespace dig::detail {

struct PairKey {
    uint64_t a = 0, b = 0;  // a < b: a collider's own id, or its body's for a body's solids
    bool operator==(const PairKey&) const = default;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

struct Pair {
    PairKey key;
    ColliderRec* a = nullptr;  // the collider on the key's `a` side (the part that touched first)
    ColliderRec* b = nullptr;
    bool trigger = false;
    long seen = -1;  // the last step it touched in
    // Where the contact is, read when a message needs it: the manifold's point, and whether
    // the manifold's first object is the pair's `b` side.
    const btPersistentManifold* manifold = nullptr;
    int point = 0;
    bool swapped = false;
};

class PairTable {
  public:
    // The pair with this key: the one already there, or a new one (`added` says which). The
    // reference holds until the next insert or removal.
    Pair& insert(const PairKey& key, bool& added);
    std::vector<Pair>& pairs() { return pairs_; }
    // Takes out the pair at this place in pairs() (the last one moves into it).
    void removeAt(size_t index);
    // Drops every pair one of whose colliders or bodies has this id.
    void purge(uint64_t id);
    void clear();

  private:
    size_t slotOf(const PairKey& key) const;  // its slot, or the free one where it would go
    void rehash(size_t slots);
    std::vector<Pair> pairs_;
    std::vector<uint32_t> slots_;  // index into pairs_ + 1; 0 is free (open addressing)
};

}  // namespace dig::detail
