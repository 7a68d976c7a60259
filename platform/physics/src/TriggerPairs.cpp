/*
 * Turns the overlaps found in each step into begin and end events by comparing them with the list
 * kept from the step before. Pairs are matched by registration numbers, not by pointers. The merge
 * and the binary search rely on the order by (first, second), which Update produces and the two
 * removal methods preserve.
 */
#include "TriggerPairs.h"

#include <algorithm>

namespace lantern {

namespace {

template <class A, class B> bool KeyLess(const A& a, const B& b) {
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}

template <class A, class B> bool KeyEqual(const A& a, const B& b) {
    return a.first == b.first && a.second == b.second;
}

} // namespace

void TriggerPairs::Update(std::vector<OverlapPair>& now, std::vector<TriggerEvent>& events) {
    std::sort(now.begin(), now.end(),
              [](const OverlapPair& a, const OverlapPair& b) { return KeyLess(a, b); });
    // std::unique drops only neighbouring duplicates, so the sort has to come first.
    now.erase(std::unique(now.begin(), now.end(),
                          [](const OverlapPair& a, const OverlapPair& b) { return KeyEqual(a, b); }),
              now.end());

    // Both lists are sorted, so one walk over each finds what ended and what began.
    size_t i = 0;
    size_t j = 0;
    // With `current` (1,2), (3,4) and `now` (1,2), (2,5), this walk matches (1,2), passes over
    // (2,5) and reports (3,4) as ended; the second walk then reports (2,5) as begun.
    while (i < current.size()) {
        if (j < now.size() && KeyLess(now[j], current[i])) {
            ++j;
        } else if (j < now.size() && KeyEqual(now[j], current[i])) {
            ++i;
            ++j;
        } else {
            const Pair& ended = current[i++];
            events.push_back({ended.first, ended.second, ended.a, ended.b, false});
        }
    }
    next.clear();
    i = 0;
    for (const OverlapPair& pair : now) {
        while (i < current.size() && KeyLess(current[i], pair)) {
            ++i;
        }
        if (i < current.size() && KeyEqual(current[i], pair)) {
            // A lasting overlap keeps its stored handles and raises no event.
            next.push_back(current[i]);
        } else {
            next.push_back({pair.first, pair.second, pair.a, pair.b});
            events.push_back({pair.first, pair.second, pair.a, pair.b, true});
        }
    }
    std::swap(current, next);
}

void TriggerPairs::Forget(uint64_t first, uint64_t second) {
    // Only the two numbers are compared, so the key needs no colliders.
    Pair key{first, second, nullptr, nullptr};
    auto found = std::lower_bound(current.begin(), current.end(), key,
                                  [](const Pair& a, const Pair& b) { return KeyLess(a, b); });
    if (found != current.end() && KeyEqual(*found, key)) {
        current.erase(found);
    }
}

void TriggerPairs::TakePairsOf(uint64_t sequence, std::vector<Ref<Collider>>& others) {
    std::erase_if(current, [&](const Pair& pair) {
        if (pair.first == sequence) {
            others.push_back(pair.b);
            return true;
        }
        if (pair.second == sequence) {
            others.push_back(pair.a);
            return true;
        }
        return false;
    });
}

} // namespace lantern
