#include "harness/HeadlessMatch.h"

#include "content/ContentLibrary.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "data/DynamicDataController.h"
#include "data/LevelDatas.h"
#include "harness/Harness.h"
#include "harness/MatchScreens.h"
#include "harness/PlayerBot.h"
#include "harness/WorldHash.h"
#include "prefs/Preferences.h"
#include "rules/GameConfig.h"
#include "ui/framework/CanvasManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace lantern {

// Every character of the match, with its events recorded as they are raised.
class MatchWatcher {
public:
    MatchWatcher(Engine& engine, GameManager& manager, MatchReport& report) : engine(engine), report(report) {
        if (manager.player.IsValid()) {
            characters.push_back(manager.player.Get());
        }
        for (const Ref<EnemyControls>& enemy : manager.enemies) {
            if (enemy.IsValid()) {
                characters.push_back(enemy.Get());
            }
        }
        for (const Ref<CharacterControls>& character : characters) {
            CharacterControls* raw = character.Get();
            subscriptions.push_back(raw->OnGetCaught.Subscribe([this, raw] { Record("catch", *raw); }));
            subscriptions.push_back(raw->OnGetRescue.Subscribe([this, raw] { Record("rescue", *raw); }));
        }
    }

    void MarkStart() { startTime = engine.GetTime().ScaledTime(); }
    double Elapsed() const { return engine.GetTime().ScaledTime() - startTime; }

    std::string Seeker() const {
        for (const Ref<CharacterControls>& character : characters) {
            if (character.IsValid() && character->Object().Layer() == GameConfig::GetSeekerLayer()) {
                return character->Object().Name();
            }
        }
        return "";
    }

private:
    void Record(const char* kind, CharacterControls& character) {
        std::string by = std::string(kind) == "catch" ? Seeker() : NearestFreeHider(character);
        report.events.push_back(
            {Elapsed(), kind, character.Object().Name(), by, character.GetTransform().Position()});
    }

    // A rescue is a free hider's touch, so the rescuer is the free hider nearest to the cage.
    std::string NearestFreeHider(const CharacterControls& rescued) const {
        std::string nearest;
        float best = std::numeric_limits<float>::max();
        for (const Ref<CharacterControls>& character : characters) {
            if (!character.IsValid() || character.Get() == &rescued || character->IsGettingCaught() ||
                character->Object().Layer() != GameConfig::GetHiderLayer()) {
                continue;
            }
            float distance =
                Distance(character->GetTransform().Position(), rescued.GetTransform().Position());
            if (distance < best) {
                best = distance;
                nearest = character->Object().Name();
            }
        }
        return nearest;
    }

    Engine& engine;
    MatchReport& report;
    std::vector<Ref<CharacterControls>> characters;
    std::vector<Subscription> subscriptions;
    double startTime = 0;
};

namespace {

// The level list the start-up scene's saved progress reads.
const char* LEVEL_LIST = "levels/LevelDatas";

// The match's screens are answered by the match itself from now on, for as long as its level
// lives: the home screen and the boost offer are skipped.
void AnswerScreens(GameManager& manager) {
    if (manager.GetComponent<MatchScreens>() == nullptr) {
        manager.Object().AddComponent<MatchScreens>();
    }
}

double Rounded(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

int CountEvents(const std::vector<MatchEvent>& events, std::string_view kind) {
    int count = 0;
    for (const MatchEvent& event : events) {
        count += event.kind == kind ? 1 : 0;
    }
    return count;
}

} // namespace

void SaveLevel(Engine& engine, int level) {
    if (level <= 0) {
        return;
    }
    if (DynamicDataController* progress = DynamicDataController::Ins.Get(); progress != nullptr) {
        progress->SetCurLevel(level - 1);
    } else {
        PreferencesOf(engine)->SetInt(DynamicDataController::LevelPrefString, level - 1);
    }
}

// Its screens go once they have started, since a headless match answers the screen requests
// itself; left running, the loading screen would load the level again a second into the match.
bool StartHeadlessServices(Harness& game) {
    game.Step(1);
    if (DynamicDataController::Ins.Get() == nullptr) {
        game.GetEngine().GetLog().Error(
            "The start-up scene has no saved progress; a headless match needs one");
        return false;
    }
    if (CanvasManager* screens = CanvasManager::Ins.Get(); screens != nullptr) {
        game.GetEngine().Destroy(&screens->Object());
    }
    game.Step(1);
    return true;
}

int MatchReport::Catches() const {
    return CountEvents(events, "catch");
}

int MatchReport::Rescues() const {
    return CountEvents(events, "rescue");
}

std::string LevelScene(Engine& engine, int level) {
    ContentLibrary* content = ContentOf(engine);
    std::shared_ptr<LevelDatas> levels = content != nullptr ? content->Load<LevelDatas>(LEVEL_LIST) : nullptr;
    const LevelData* record = levels != nullptr ? levels->At(std::max(level, 1) - 1) : nullptr;
    if (record == nullptr) {
        engine.GetLog().Error(std::string("The level list '") + LEVEL_LIST + "' holds no level " +
                              std::to_string(std::max(level, 1)) + " to play");
        return "";
    }
    return "Level " + std::to_string(record->mapId);
}

GameManager* StartMatchAtOnce(Engine& engine, GameManager::GameType role) {
    GameManager* manager = engine.FindFirst<GameManager>();
    if (manager == nullptr) {
        engine.GetLog().Error("The loaded level has no GameManager, so no match can be played on it");
        return nullptr;
    }
    AnswerScreens(*manager);
    role == GameManager::GameType::Seek ? manager->ChooseSeek() : manager->ChooseHide();
    return manager;
}

std::string MatchReport::ToJson() const {
    nlohmann::ordered_json line;
    line["level"] = level;
    line["map"] = map;
    line["role"] = role == GameManager::GameType::Seek ? "seek" : "hide";
    line["seed"] = seed;
    line["seeker"] = seeker;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MatchEvent& event : events) {
        list.push_back({{"time", Rounded(event.time)},
                        {"event", event.kind},
                        {"character", event.character},
                        {"by", event.by},
                        {"position",
                         {Rounded(event.position.x), Rounded(event.position.y), Rounded(event.position.z)}}});
    }
    line["events"] = list;
    line["catches"] = Catches();
    line["rescues"] = Rescues();
    line["caught"] = caught;
    line["coins"] = coins;
    line["verdict"] = !ended ? "unfinished" : seekerWin ? "seeker" : "hider";
    line["length"] = Rounded(length);
    return line.dump();
}

HeadlessMatch::HeadlessMatch(HeadlessMatchDef def) : def(std::move(def)) {
    report.role = this->def.role;
    report.seed = this->def.seed;
    report.level = this->def.level;
}

HeadlessMatch::HeadlessMatch(HeadlessMatchDef def, Harness& reused) : HeadlessMatch(std::move(def)) {
    game = &reused;
}

HeadlessMatch::~HeadlessMatch() = default;

bool HeadlessMatch::Load() {
    if (game != nullptr) {
        game->GetEngine().GetRandom().SetSeed(def.seed);
    } else {
        owned = std::make_unique<Harness>(HarnessDef{.contentDir = def.contentDir,
                                                     .contentShelf = def.contentShelf,
                                                     .firstScene = HEADLESS_SERVICES_SCENE,
                                                     .seed = def.seed,
                                                     .frameSeconds = def.frameSeconds,
                                                     .input = def.input,
                                                     .logSink = def.logSink});
        game = owned.get();
        if (!game->Start() || !StartHeadlessServices(*game)) {
            return false;
        }
    }
    Engine& engine = game->GetEngine();
    std::string scene = def.scene.empty() ? LevelScene(engine, def.level) : def.scene;
    report.map = scene;
    SaveLevel(engine, def.level);
    if (scene.empty() || !engine.GetSystem<SceneLoader>()->LoadScene(scene)) {
        return false;
    }
    manager = engine.FindFirst<GameManager>();
    if (!manager.IsValid()) {
        engine.GetLog().Error("Scene '" + scene + "' has no GameManager, so no match can be played on it");
        return false;
    }
    AnswerScreens(*manager);
    if (def.bot && manager->player.IsValid()) {
        manager->player->Object().AddComponent<PlayerBot>()->seed = def.seed;
    }
    watcher = std::make_unique<MatchWatcher>(engine, *manager, report);
    Frame();
    return true;
}

void HeadlessMatch::Frame() {
    if (def.beforeFrame) {
        def.beforeFrame(*game);
    }
    game->Step(1);
    if (def.afterFrame) {
        def.afterFrame(*game);
    }
}

void HeadlessMatch::Play() {
    if (!manager.IsValid()) {
        return;
    }
    report.started = true;
    watcher->MarkStart();
    StartMatchAtOnce(game->GetEngine(), def.role);
    report.seeker = watcher->Seeker();
    const int maxFrames = game->Runner().FramesIn(def.maxSeconds);
    for (int played = 0; played < maxFrames && manager.IsValid() && !manager->IsGameEnded(); ++played) {
        Frame();
    }
    report.length = watcher->Elapsed();
    if (manager.IsValid()) {
        report.ended = manager->IsGameEnded();
        report.seekerWin = manager->IsSeekerWin();
        report.caught = manager->CharacterCaught();
        report.coins = manager->player.IsValid() ? manager->player->CoinGain() : 0;
    }
    report.frames = game->FrameCount();
    report.worldHash = HashWorld(game->GetEngine());
}

MatchReport PlayHeadlessMatch(const HeadlessMatchDef& def) {
    HeadlessMatch match(def);
    if (match.Load()) {
        match.Play();
    }
    return match.Report();
}

MatchReport PlayMatchAgain(Harness& game, const HeadlessMatchDef& def) {
    HeadlessMatch match(def, game);
    if (match.Load()) {
        match.Play();
    }
    return match.Report();
}

} // namespace lantern
