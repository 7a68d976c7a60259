#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Random.h"
#include "core/Ref.h"

#include <string>
#include <vector>

namespace lantern {

class CharacterControls;
class EnemyControls;
class FloatingJoystick;
class PlayerControls;

// A player that needs no person: it sits on the player's character and steers it through the
// on-screen joystick's own press and drag handlers, as the in-match screen passes a finger on,
// so the character moves by exactly the rules a person's stick would drive.
//
// Every `thinkSeconds` of game time it picks a goal and walks the mesh's shortest path to it:
//   seeking: it knows only what a person sees on the screen. Free hiders are not drawn while
//            the player seeks, so it goes for the nearest hider it can see (drawn, or giving
//            itself away by a dust puff or a trail of footprints, within `viewRadius`), then
//            to where it last saw one, and otherwise sweeps the map: to the place it has been
//            away from longest, so the cone passes over every part of the level in turn;
//   hiding:  away from the seeker when it comes within `dangerRadius`, else to a caged friend
//            the seeker is not guarding, else to the nearest coin or speed pickup, else to a
//            random place away from the seeker.
// A character that has not moved for a second while pushing takes a random detour. The bot
// draws from its own generator, so the match's own draws are the same with or without it.
class PlayerBot : public Component {
public:
    // [Units: s of scaled time, Limit: > 0] how often the goal is chosen again.
    float thinkSeconds = 0.25f;
    // [Units: m] a seeker this close makes a hider run.
    float dangerRadius = 12;
    // [Units: m] a caged friend is freed only when the seeker is at least this far from it.
    float guardRadius = 8;
    // [Units: m] a path corner this close counts as reached.
    float cornerRadius = 0.35f;
    // [Units: m] how far from the character a person sees on a phone held upright, with the
    // camera high behind it.
    float viewRadius = 9;
    uint32_t seed = 1;

    // The goal being walked to, for tests and replays.
    Vec3 Goal() const { return goal; }
    bool HasGoal() const { return hasGoal; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void Think();
    bool ChooseSeekerGoal();
    bool ChooseSweepGoal();
    void MarkSeen();
    float& SeenAt(Vec3 point);
    bool ChooseHiderGoal();
    bool ChooseFleeGoal(Vec3 seeker);
    bool ChoosePickupGoal();
    bool ChooseRandomGoal(Vec3 awayFrom, bool hasAwayFrom);
    void SetGoal(Vec3 point);
    void Steer();
    void Push(Vec2 direction);
    void LetGo();
    EnemyControls* Seeker() const;
    Vec3 Position() const;

    Ref<PlayerControls> player;
    Random random;
    std::vector<Ref<EnemyControls>> enemies;
    std::vector<Vec3> path;
    size_t nextCorner = 0;
    Vec3 goal;
    bool hasGoal = false;
    bool pressed = false;
    float sinceThink = 0;
    // Stuck detection: where the character was a second ago, while pushing.
    Vec3 lastCheckPosition;
    float sinceCheck = 0;
    float detourLeft = 0;
    // Where a hider last gave itself away, until the character has been there.
    Vec3 lastSighting;
    bool hasSighting = false;
    // [Units: s of scaled time] when the character last stood in each cell of a grid over the
    // level; the sweep heads for the cell it has been away from longest.
    std::vector<float> seenAt;
    float clock = 0;
};

} // namespace lantern
