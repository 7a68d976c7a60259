#pragma once

#include "input/ScriptedInput.h"
#include "match/GameManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

class DocumentShelf;
class Engine;
class Harness;
class LogSink;

struct HeadlessMatchDef {
    // The content folder; empty: the repository's own content.
    std::string contentDir;
    // Parsed content files shared by the matches of one batch on the same folder; nullptr:
    // the match reads every file itself.
    std::shared_ptr<DocumentShelf> contentShelf;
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
    // The level record played, counted from 1: saved as the current level before the scene
    // loads, so that whatever reads the current level sees it; 0: none saved.
    int level = 0;
    ScriptedInputDef input;
    // Not owned; nullptr writes to standard error.
    LogSink* logSink = nullptr;
    // Run before and after every frame of the match, from its first: the place to write the
    // player's input for the coming frame, or to record what the last one read.
    std::function<void(Harness& game)> beforeFrame;
    std::function<void(Harness& game)> afterFrame;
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
    // [Units: m] where the caught or freed character stood.
    Vec3 position;
};

struct MatchReport {
    GameManager::GameType role = GameManager::GameType::Seek;
    uint32_t seed = 0;
    // The level record (from 1; 0: none) and the scene it was played on.
    int level = 0;
    std::string map;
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
    // Frames the harness ran, from its start to the end of the match.
    int frames = 0;
    // The world's hash (HashWorld) at the end of the match.
    uint64_t worldHash = 0;

    int Catches() const;
    int Rescues() const;
    // One line of JSON: level, map, role, seed, seeker, events (each with its time, kind,
    // characters and position), catches, rescues, caught, coins, verdict ("seeker", "hider",
    // or "unfinished") and length.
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
    // A match on a harness that has already played (and started its services, see
    // StartHeadlessServices): the scene is loaded again in the same engine
    // (replacing the last match's level, as the game does between matches) and the engine's
    // generator is seeded with `def.seed`; the harness's content and input settings win over the
    // ones in `def`. `reused` (not owned) must outlive the match.
    HeadlessMatch(HeadlessMatchDef def, Harness& reused);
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
    void Frame();

    HeadlessMatchDef def;
    std::unique_ptr<Harness> owned;
    Harness* game = nullptr;
    // After `game`, so its subscriptions end before the engine that holds the events.
    std::unique_ptr<MatchWatcher> watcher;
    Ref<GameManager> manager;
    MatchReport report;
};

// The scene whose long-lived services a headless match plays with.
inline constexpr const char* HEADLESS_SERVICES_SCENE = "Startup";
// On a harness started on HEADLESS_SERVICES_SCENE, runs the start-up scene's services as the
// game has them when a match begins: saved progress (which holds the level list and the item
// templates the level's generator places), the skin catalogue, adverts and sound, but no
// screens. False (after an error line) when there is no saved progress.
bool StartHeadlessServices(Harness& game);

// Loads and plays one match.
MatchReport PlayHeadlessMatch(const HeadlessMatchDef& def);
// Loads and plays one match on a harness that has already played (see HeadlessMatch).
MatchReport PlayMatchAgain(Harness& game, const HeadlessMatchDef& def);

// The scene of level record `level`, counted from 1 ("Level " and its map; 0: the first
// record), or empty after an error line when the list has no such record.
std::string LevelScene(Engine& engine, int level);

// Saves `level` (counted from 1; 0: leave the saved level as it is) as the current level, so
// that whatever reads it (the level's generator) sees the record being played.
void SaveLevel(Engine& engine, int level);

// Starts a match in `role` on the loaded level at once, without its menus: a MatchScreens on the
// controller answers the home screen and the boost offer (by its start action) for as long as
// the level lives. Returns the controller, or nullptr after an error line when the level has none.
GameManager* StartMatchAtOnce(Engine& engine, GameManager::GameType role);

} // namespace lantern
