#pragma once

#include "core/Random.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace lantern {

class Button;
class Engine;
class ScriptedAdNetwork;
class ScriptedInput;

struct AutoPlayerDef {
    // Chooses the roles (alternating, the first by the seed's parity), whether a boost is
    // taken, whether a result screen's video is watched, and seeds the bot's steering.
    uint32_t seed = 1;
    // [Limit: >= 1] the matches to play before IsDone.
    int matches = 1;
    // The network whose loads this player ends as they are asked for (headless runs, where
    // adverts arrive only when told); nullptr: the network loads by itself.
    ScriptedAdNetwork* adNetwork = nullptr;
    // [Units: s of frames, Limit: > 0] the longest a match may take from one home screen to the
    // next loading screen before the run is given up.
    float maxMatchSeconds = 180;
};

// One match as autoplay saw it, from the home screen's tap to the loading screen after the
// result.
struct AutoPlayLine {
    int match = 0;
    // The level as the home screen shows it, counted from 1, and the map it was played on.
    int level = 0;
    int map = 0;
    // "seek" or "hide".
    std::string role;
    // "speed", "vision", or "none" when the offer was declined or ran out.
    std::string boost = "none";
    // "win" or "lose", from the result screen that opened.
    std::string verdict;
    // The coins the result screen credited to the saved total (a doubled win counts twice).
    int coins = 0;
    // The saved coin total and the saved level (counted from 1) once the match is over.
    int balance = 0;
    int nextLevel = 0;

    std::string ToJson() const;
};

// A player who plays the whole game loop the way a person does: it taps the screens' buttons
// with the scripted pointer at their rectangles on screen (home: Seek or Hide; the boost offer:
// a boost or "No thanks"; the result screens: the video or go on; the rate popup: later),
// closes adverts once they can be closed, and leaves the match itself to the built-in bot on
// the player's character, which steers through the joystick. It never calls the match
// controller: whatever it does, a person could have done with a finger.
//
// Call AfterFrame after every frame; it taps at most once per call, after a reaction time.
class AutoPlayer {
public:
    AutoPlayer(Engine& engine, ScriptedInput& input, AutoPlayerDef def);

    void AfterFrame();
    // K matches played, or the run was given up.
    bool IsDone() const { return failed || static_cast<int>(lines.size()) >= def.matches; }
    bool Failed() const { return failed; }
    const std::vector<AutoPlayLine>& Lines() const { return lines; }

    // Called with each finished match, as it finishes.
    std::function<void(const AutoPlayLine&)> onMatch;

private:
    // What the player is looking at, by the screen or advert in front.
    std::string Facing();
    void Act(const std::string& facing);
    void Tap(const Button* button);
    void AnswerAdvertLoads();
    void SeatBot();
    void ChooseRole();
    void AnswerBoost();
    void AnswerResult(bool win);
    void FinishMatch();
    bool IsShown(const std::string& screen) const;
    template <class T> T* Screen(const std::string& name) const;

    Engine& engine;
    ScriptedInput& input;
    AutoPlayerDef def;
    Random random;
    std::vector<AutoPlayLine> lines;
    AutoPlayLine current;
    bool inMatch = false;
    bool boostTried = false;
    bool resultTried = false;
    bool releasePending = false;
    std::string facing;
    int facingFrames = 0;
    // [Units: s of unscaled time] since the last match began or ended.
    float sinceProgress = 0;
    int balanceBefore = 0;
    bool failed = false;
};

} // namespace lantern
