#pragma once

#include "match/GameManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class Engine;
class LogSink;

struct HeadlessMatchDef {
    // The content folder; empty: the repository's own content.
    std::string contentDir;
    // The gameplay scene, loaded fresh for the match; empty: the first level record's map.
    std::string scene;
    GameManager::GameType role = GameManager::GameType::Seek;
    uint32_t seed = 1;
    // [Units: s, Limit: > 0] the length of every frame.
    float frameSeconds = 1.0f / 60.0f;
    // [Units: s of game time, Limit: > 0] a match that has not ended by then is reported unfinished.
    float maxSeconds = 60;
    // The built-in bot steers the player's character; false: it stands still.
    bool bot = true;
    // Not owned; nullptr writes to standard error.
    LogSink* logSink = nullptr;
};

// One catch or rescue, as it happened.
struct MatchEvent {
    // [Units: s] game time since the role start.
    double time = 0;
    // "catch" or "rescue".
    std::string kind;
    // Who was caught or freed.
    std::string character;
    // Who caught (the seeker) or freed (the free hider touching the cage).
    std::string by;
};

struct MatchReport {
    GameManager::GameType role = GameManager::GameType::Seek;
    uint32_t seed = 0;
    // The character on the seeker layer once roles are given; empty when nobody seeks.
    std::string seeker;
    std::vector<MatchEvent> events;
    int caught = 0;
    bool ended = false;
    bool seekerWin = false;
    // [Units: s] game time from the role start to the verdict (or to the give-up time).
    double length = 0;
    // The coins the player's character earned in the match, the win's included.
    int coins = 0;
    // False when the level could not be loaded or has no match controller.
    bool started = false;

    // One line of JSON: role, seed, seeker, events, caught, verdict ("seeker", "hider", or
    // "unfinished"), length and the player's coins.
    std::string ToJson() const;
};

class Harness;
class MatchWatcher;

// One match on a freshly loaded gameplay scene, headless and seeded: the player's role starts
// at once (the boost offer is declined without being shown), the built-in bot steers the
// player's character through its joystick (or it stands still), and the match runs frame by
// frame to its verdict.
class HeadlessMatch {
public:
    explicit HeadlessMatch(HeadlessMatchDef def);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    // Builds the engine and loads the scene; false (after an error line) when there is no
    // scene or no match controller in it.
    bool Load();
    // Gives the roles and runs to the verdict, or to the give-up time. Call once, after Load.
    void Play();
    const MatchReport& Report() const { return report; }
    Harness& Game() { return *game; }

private:
    HeadlessMatchDef def;
    std::unique_ptr<Harness> game;
    // After `game`, so its subscriptions end before the engine that holds the events.
    std::unique_ptr<MatchWatcher> watcher;
    Ref<GameManager> manager;
    MatchReport report;
};

// Loads and plays one match.
MatchReport PlayHeadlessMatch(const HeadlessMatchDef& def);

// The scene of the first level record ("Level " and its map), or empty after an error line.
std::string FirstLevelScene(Engine& engine);

// Starts a match in `role` on the loaded level at once, without screens: the controller's
// screen requests are answered here, the boost offer's by its start action. Returns the
// controller, or nullptr after an error line when the level has none.
GameManager* StartMatchAtOnce(Engine& engine, GameManager::GameType role);

} // namespace lantern
