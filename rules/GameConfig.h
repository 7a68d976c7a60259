#pragma once

#include <cstdint>

namespace lantern {

// The game's rule numbers, in one place: the match's timings, the two physics layers that
// carry the roles, and the numbers of the catch, the rescue, the win, the boosts and the
// computer characters' choices. A character's role is nothing but its layer: every rule that
// needs a role compares a layer with these numbers. The content generators in tools/content/
// read this file too (game_rules.py), so a number changed here reaches the content on their
// next run. What designers tune per level or per character is content, not here.
class GameConfig {
public:
    // [Units: s] the preparation countdown, and a seeker's wait before its cone comes on.
    static constexpr int32_t GetSeekingTime() { return SEEKING_TIME; }
    // [Units: s] the match countdown.
    static constexpr int32_t GetFindingTime() { return FINDING_TIME; }
    static constexpr int32_t GetHiderLayer() { return HIDER_LAYER; }
    static constexpr int32_t GetSeekerLayer() { return SEEKER_LAYER; }
    // Whether an object on `layer` plays a role, as hider or as seeker.
    static constexpr bool IsRoleLayer(int32_t layer) { return layer == HIDER_LAYER || layer == SEEKER_LAYER; }
    // [Units: s] how long the boost offer waits before it closes by itself.
    static constexpr int32_t GetBoostTime() { return BOOST_TIME; }

    // The verdict at time-up: the seeker's side wins with more than this many hiders caught,
    // whatever the number of computer characters.
    static constexpr int32_t SEEKER_WIN_CATCHES = 3;
    // Coins the player earns on top of the ones it picked up: for a win, and for each caged
    // friend it frees by touch.
    static constexpr int32_t WIN_COINS = 200;
    static constexpr int32_t RESCUE_COINS = 5;
    // The win screen asks for a rating once more than this many wins have passed since it last
    // asked, until the player has gone to rate.
    static constexpr int32_t WINS_BEFORE_RATE = 2;

    // A speed pickup or the speed boost multiplies a character's speed by this.
    static constexpr float SPEED_UP_FACTOR = 2;
    // [Units: s of scaled time] the speed boost bought with a video outlasts any match.
    static constexpr float BOOST_SPEED_TIME = 1000;
    // [Units: world units] the wider-vision boost lengthens the cone by this much...
    static constexpr float BOOST_CONE_RANGE = 0.5f;
    // [Units: degrees] ...and opens it this much wider.
    static constexpr float BOOST_CONE_ANGLE = 20.0f;
    // [Units: s of scaled time] between two sweeps of the cone's rays.
    static constexpr float CONE_SIGHT_INTERVAL = 0.05f;

    // A computer hider's choice, out of 100: below RESCUE_CHANCE it goes to free a caged friend,
    // below IDLE_CHANCE it stands for IDLE_SECONDS, otherwise it walks to a random place.
    static constexpr int32_t HIDER_RESCUE_CHANCE = 10;
    static constexpr int32_t HIDER_IDLE_CHANCE = 40;
    // A computer seeker's choice, out of 100: below this it walks to where the player is now.
    static constexpr int32_t SEEKER_CHASE_CHANCE = 50;
    // [Units: s of scaled time]
    static constexpr float IDLE_SECONDS = 1.0f;
    // [Units: world units] a computer hider leaves caged friends this near the player alone.
    static constexpr float RESCUE_PLAYER_DISTANCE = 5.0f;

private:
    static constexpr int32_t SEEKING_TIME = 5;
    static constexpr int32_t FINDING_TIME = 30;
    static constexpr int32_t HIDER_LAYER = 6;
    static constexpr int32_t SEEKER_LAYER = 7;
    static constexpr int32_t BOOST_TIME = 10;
};

} // namespace lantern
