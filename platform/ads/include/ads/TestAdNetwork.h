#pragma once

#include "ads/AdNetwork.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class Engine;
class Random;

// How one kind of test advert loads.
struct TestAdUnitSettings {
    std::string adUnitId;
    // [Limit: 0 to 1] the share of answered loads that bring an advert (the rest: "no fill").
    float fillRate = 1;
    // [Limit: 0 to 1] the share of loads that fail before the network answers.
    float failureRate = 0;
    // [Units: s of unscaled time, Limit: >= 0] from the load request to its result.
    float loadSeconds = 1;
};

struct TestAdNetworkSettings {
    // Secret-like: never written to a log line.
    std::string sdkKey;
    std::array<TestAdUnitSettings, AD_KIND_COUNT> units;

    TestAdUnitSettings& Unit(AdKind kind) { return units[static_cast<int>(kind)]; }
    const TestAdUnitSettings& Unit(AdKind kind) const { return units[static_cast<int>(kind)]; }
};

// Reads the settings from a content file:
//   {"sdkKey": "...", "banner": {"adUnitId": "...", "fillRate": 1, "failureRate": 0,
//    "loadSeconds": 1}, "interstitial": {...}, "rewarded": {...}}
// A missing file, or a value of the wrong kind or out of its limits, gives an error line that
// names the file and the field; the other values still count.
TestAdNetworkSettings ReadTestAdNetworkSettings(Engine& engine, const std::string& contentPath);

// The built-in network: adverts that load after a set time, with set chances of failing,
// decided by a seeded random generator so that a seeded run replays. Without an SDK key or an
// ad unit id, every load of that kind fails.
class TestAdNetwork : public AdNetwork {
public:
    // Draws from the given generator (not owned).
    TestAdNetwork(Random& random, TestAdNetworkSettings settings);
    // Draws from a generator of its own, so advert traffic never shifts the game's sequence.
    TestAdNetwork(uint32_t seed, TestAdNetworkSettings settings);

    void Load(AdKind kind, AdLoadDone done) override;
    void Update(float unscaledSeconds) override;

private:
    struct PendingLoad {
        double secondsLeft;
        AdLoadResult result;
        AdLoadDone done;
    };

    AdLoadResult Decide(const TestAdUnitSettings& unit);

    std::unique_ptr<Random> ownRandom;
    Random& random;
    TestAdNetworkSettings settings;
    std::vector<PendingLoad> pending;
};

} // namespace lantern
