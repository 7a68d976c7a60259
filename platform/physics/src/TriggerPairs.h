#pragma once

#include "core/Ref.h"
#include "physics/Collider.h"

#include <cstdint>
#include <vector>

namespace lantern {

// Two colliders overlapping in one step, at least one of them a trigger volume. `first` and
// `second` are the colliders' registration numbers: a trigger before a solid collider, else
// the older collider first, so a pair always reads the same way round.
struct OverlapPair {
    uint64_t first = 0;
    uint64_t second = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
};

// A begin or end of an overlap, to be handed to the components of both objects.
struct TriggerEvent {
    uint64_t first = 0;
    uint64_t second = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    bool enter = false;
};

// The overlaps of the last step, and what changed since: each overlap begins once and ends
// once, however many steps it lasts.
class TriggerPairs {
public:
    // Sorts and deduplicates `now` in place, then appends the ended overlaps and after them the
    // begun ones, each in pair order, to `events`.
    void Update(std::vector<OverlapPair>& now, std::vector<TriggerEvent>& events);
    // Drops an overlap as if it had never begun: no end will be reported for it.
    void Forget(uint64_t first, uint64_t second);
    // Drops every overlap of the collider and appends the other collider of each to `others`.
    void TakePairsOf(uint64_t sequence, std::vector<Ref<Collider>>& others);

private:
    struct Pair {
        uint64_t first = 0;
        uint64_t second = 0;
        Ref<Collider> a;
        Ref<Collider> b;
    };

    // Sorted by (first, second). Both lists keep their capacity from step to step.
    std::vector<Pair> current;
    std::vector<Pair> next;
};

} // namespace lantern
