#pragma once

#include <cstdint>

namespace lantern {

// The match's timings and the two physics layers that carry the roles. A character's role is
// nothing but its layer: every rule that needs a role compares a layer with these numbers.
class GameConfig {
public:
    // [Units: s] the preparation countdown, and a seeker's wait before its cone comes on.
    static int32_t GetSeekingTime() { return SEEKING_TIME; }
    // [Units: s] the match countdown.
    static int32_t GetFindingTime() { return FINDING_TIME; }
    static int32_t GetHiderLayer() { return HIDER_LAYER; }
    static int32_t GetSeekerLayer() { return SEEKER_LAYER; }
    // Whether an object on `layer` plays a role, as hider or as seeker.
    static bool IsRoleLayer(int32_t layer) { return layer == HIDER_LAYER || layer == SEEKER_LAYER; }
    // [Units: s] how long the boost offer waits before it closes by itself.
    static int32_t GetBoostTime() { return BOOST_TIME; }

private:
    static constexpr int32_t SEEKING_TIME = 5;
    static constexpr int32_t FINDING_TIME = 30;
    static constexpr int32_t HIDER_LAYER = 6;
    static constexpr int32_t SEEKER_LAYER = 7;
    static constexpr int32_t BOOST_TIME = 10;
};

} // namespace lantern
