#include "harness/HeadlessMatch.h"

#include "content/ContentLibrary.h"
#include "content/SceneLoader.h"
#include "core/Engine.h"
#include "harness/Harness.h"
#include "harness/PlayerBot.h"
#include "interface/TextLabel.h"
#include "level/LevelDatas.h"
#include "match/GameConfig.h"
#include "match/TimerCountdown.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <nlohmann/json.hpp>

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
        report.events.push_back({Elapsed(), kind, character.Object().Name(), by});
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

// Where the in-match screen would open: the screen itself when a screen manager runs (a
// match in a window), else a bare clock, the one part of that screen a headless match needs.
void OpenInMatchScreen(Engine& engine) {
    if (CanvasManager* screens = CanvasManager::Ins.Get(); screens != nullptr) {
        screens->OpenUI(UiConfig::Gameplay, UIParams{}, CanvasManager::IN_FRONT);
        return;
    }
    WorldObject* clock = engine.CreateObject("MatchClock");
    clock->AddComponent<TextLabel>();
    clock->AddComponent<TimerCountdown>();
}

// The boost offer's part, declined at once: the in-match screen opens and the start action
// runs. The home screen is skipped; the match is already chosen.
std::function<void(const std::string&, const UIParams&, int)> AnswerScreens(Engine& engine) {
    return [&engine](const std::string& name, const UIParams& params, int) {
        if (name != UiConfig::Boost || params.size() < 2) {
            return;
        }
        if (const auto* start = std::any_cast<std::function<void()>>(&params[1]);
            start != nullptr && *start) {
            OpenInMatchScreen(engine);
            (*start)();
        }
    };
}

double Rounded(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

} // namespace

std::string FirstLevelScene(Engine& engine) {
    ContentLibrary* content = ContentOf(engine);
    std::shared_ptr<LevelDatas> levels = content != nullptr ? content->Load<LevelDatas>(LEVEL_LIST) : nullptr;
    const LevelData* first = levels != nullptr ? levels->At(0) : nullptr;
    if (first == nullptr) {
        engine.GetLog().Error(std::string("The level list '") + LEVEL_LIST + "' holds no level to play");
        return "";
    }
    return "Level " + std::to_string(first->mapId);
}

GameManager* StartMatchAtOnce(Engine& engine, GameManager::GameType role) {
    GameManager* manager = engine.FindFirst<GameManager>();
    if (manager == nullptr) {
        engine.GetLog().Error("The loaded level has no GameManager, so no match can be played on it");
        return nullptr;
    }
    manager->headlessScreens = AnswerScreens(engine);
    role == GameManager::GameType::Seek ? manager->ChooseSeek() : manager->ChooseHide();
    return manager;
}

std::string MatchReport::ToJson() const {
    nlohmann::ordered_json line;
    line["role"] = role == GameManager::GameType::Seek ? "seek" : "hide";
    line["seed"] = seed;
    line["seeker"] = seeker;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MatchEvent& event : events) {
        list.push_back({{"time", Rounded(event.time)},
                        {"event", event.kind},
                        {"character", event.character},
                        {"by", event.by}});
    }
    line["events"] = list;
    line["caught"] = caught;
    line["verdict"] = !ended ? "unfinished" : seekerWin ? "seeker" : "hider";
    line["length"] = Rounded(length);
    line["coins"] = coins;
    return line.dump();
}

HeadlessMatch::HeadlessMatch(HeadlessMatchDef def) : def(std::move(def)) {
    report.role = this->def.role;
    report.seed = this->def.seed;
}

HeadlessMatch::~HeadlessMatch() = default;

bool HeadlessMatch::Load() {
    game = std::make_unique<Harness>(HarnessDef{.contentDir = def.contentDir,
                                                .firstScene = "",
                                                .seed = def.seed,
                                                .frameSeconds = def.frameSeconds,
                                                .logSink = def.logSink});
    if (!game->Start()) {
        return false;
    }
    Engine& engine = game->GetEngine();
    std::string scene = def.scene.empty() ? FirstLevelScene(engine) : def.scene;
    if (scene.empty() || !engine.GetSystem<SceneLoader>()->LoadScene(scene)) {
        return false;
    }
    manager = engine.FindFirst<GameManager>();
    if (!manager.IsValid()) {
        engine.GetLog().Error("Scene '" + scene + "' has no GameManager, so no match can be played on it");
        return false;
    }
    manager->headlessScreens = AnswerScreens(engine);
    if (def.bot && manager->player.IsValid()) {
        manager->player->Object().AddComponent<PlayerBot>()->seed = def.seed;
    }
    watcher = std::make_unique<MatchWatcher>(engine, *manager, report);
    game->Step(1);
    return true;
}

void HeadlessMatch::Play() {
    if (!manager.IsValid()) {
        return;
    }
    report.started = true;
    watcher->MarkStart();
    StartMatchAtOnce(game->GetEngine(), def.role);
    report.seeker = watcher->Seeker();
    game->Runner().Until([&] { return !manager.IsValid() || manager->IsGameEnded(); }, def.maxSeconds);
    report.length = watcher->Elapsed();
    if (manager.IsValid()) {
        report.ended = manager->IsGameEnded();
        report.seekerWin = manager->IsSeekerWin();
        report.caught = manager->CharacterCaught();
        report.coins = manager->player.IsValid() ? manager->player->CoinGain() : 0;
    }
}

MatchReport PlayHeadlessMatch(const HeadlessMatchDef& def) {
    HeadlessMatch match(def);
    if (match.Load()) {
        match.Play();
    }
    return match.Report();
}

} // namespace lantern
