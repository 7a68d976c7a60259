/*
 * Decides each load's result when it is asked for and holds it until Update has counted its time
 * down. Even a load time of 0 waits for an Update, so Load never calls back itself.
 */
#include "ads/TestAdNetwork.h"

#include "core/Random.h"
#include "core/Time.h"

namespace lantern {

TestAdNetwork::TestAdNetwork(Random& random, TestAdNetworkSettings settings)
    : random(random), settings(std::move(settings)) {}

// `ownRandom` is declared before `random`, so it exists when the reference binds to it.
TestAdNetwork::TestAdNetwork(uint32_t seed, TestAdNetworkSettings settings)
    : ownRandom(std::make_unique<Random>(seed)), random(*ownRandom), settings(std::move(settings)) {}

void TestAdNetwork::Load(AdKind kind, AdLoadDone done) {
    const TestAdUnitSettings& unit = settings.Unit(kind);
    pending.push_back(PendingLoad{unit.loadSeconds, Decide(unit), std::move(done)});
}

void TestAdNetwork::Update(float unscaledSeconds) {
    // Callbacks run only after the loop, since one that calls Load would add to `pending` and
    // invalidate the iterator.
    std::vector<PendingLoad> finished;
    for (auto load = pending.begin(); load != pending.end();) {
        load->secondsLeft -= unscaledSeconds;
        if (load->secondsLeft <= Time::TOLERANCE) {
            finished.push_back(std::move(*load));
            load = pending.erase(load);
        } else {
            ++load;
        }
    }
    for (PendingLoad& load : finished) {
        load.done(std::move(load.result));
    }
}

AdLoadResult TestAdNetwork::Decide(const TestAdUnitSettings& unit) {
    // Two draws for every load, whatever the settings, so that changing a rate does not
    // shift the rest of a seeded run.
    float failureRoll = random.RandomFloat(0, 1);
    float fillRoll = random.RandomFloat(0, 1);
    if (settings.sdkKey.empty()) {
        return {false, "no SDK key set"};
    }
    if (unit.adUnitId.empty()) {
        return {false, "no ad unit id set"};
    }
    // A rate of 1 is certain whatever the roll. With failureRate 0.2 and fillRate 0.5, rolls of
    // 0.3 and 0.6 pass this test but end as "no fill".
    if (unit.failureRate >= 1 || failureRoll < unit.failureRate) {
        return {false, "network error"};
    }
    if (unit.fillRate >= 1 || fillRoll < unit.fillRate) {
        return {true, ""};
    }
    return {false, "no fill"};
}

} // namespace lantern
