#include "harness/AutoPlayer.h"

#include "ads/AdKind.h"
#include "ads/ScriptedAdNetwork.h"
#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "harness/PlayerBot.h"
#include "input/ScriptedInput.h"
#include "interface/Button.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"
#include "prefs/PreferenceStore.h"
#include "services/Services.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/BoostController.h"
#include "ui/screens/HomeController.h"
#include "ui/screens/LoseController.h"
#include "ui/screens/RateController.h"
#include "ui/screens/WinController.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace lantern {

namespace {

// [Units: frames] how long a screen is looked at before the first tap, and how long before a
// tap that changed nothing is tried again.
constexpr int REACTION_FRAMES = 45;
constexpr int RETRY_FRAMES = 60;
// The advert overlay's parts, as they appear on screen.
const char* const AD_OVERLAY = "AdOverlay";
const char* const REWARD_GRANTED = "Reward granted";

bool IsActive(const WorldObject* object) {
    return object != nullptr && object->ActiveInWorld();
}

const Button* ButtonAt(const WorldObject* root, std::string_view path) {
    const WorldObject* found = root != nullptr ? root->FindChild(path) : nullptr;
    return found != nullptr ? found->GetComponent<Button>() : nullptr;
}

} // namespace

std::string AutoPlayLine::ToJson() const {
    nlohmann::ordered_json line;
    line["match"] = match;
    line["level"] = level;
    line["map"] = map;
    line["role"] = role;
    line["boost"] = boost;
    line["verdict"] = verdict;
    line["coins"] = coins;
    line["balance"] = balance;
    line["nextLevel"] = nextLevel;
    return line.dump();
}

AutoPlayer::AutoPlayer(Engine& engine, ScriptedInput& input, AutoPlayerDef def)
    : engine(engine), input(input), def(def), random(def.seed) {}

template <class T> T* AutoPlayer::Screen(const std::string& name) const {
    CanvasManager* screens = CanvasManager::Ins.Get();
    return screens != nullptr ? dynamic_cast<T*>(screens->ShownUI(name)) : nullptr;
}

bool AutoPlayer::IsShown(const std::string& screen) const {
    return Screen<BaseUIMenu>(screen) != nullptr;
}

void AutoPlayer::AfterFrame() {
    if (IsDone()) {
        return;
    }
    if (releasePending) {
        // A tap is a press and, one frame later, its release.
        input.ReleaseMouse();
        releasePending = false;
        return;
    }
    AnswerAdvertLoads();
    SeatBot();
    if (inMatch && !current.verdict.empty() && IsShown(UiConfig::Loading)) {
        FinishMatch();
        return;
    }
    sinceProgress += engine.GetTime().UnscaledDeltaTime();
    if (sinceProgress > def.maxMatchSeconds) {
        failed = true;
        engine.GetLog().Error(
            "Autoplay: match " + std::to_string(lines.size() + 1) + " made no progress in " +
            std::to_string(static_cast<int>(def.maxMatchSeconds)) + " s, facing '" + facing + "'; given up");
        return;
    }
    std::string now = Facing();
    if (now != facing) {
        facing = now;
        facingFrames = 0;
    }
    ++facingFrames;
    if (!facing.empty() && facingFrames >= REACTION_FRAMES &&
        (facingFrames - REACTION_FRAMES) % RETRY_FRAMES == 0) {
        Act(facing);
    }
}

void AutoPlayer::AnswerAdvertLoads() {
    if (def.adNetwork == nullptr) {
        return;
    }
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        if (def.adNetwork->IsLoading(kind)) {
            def.adNetwork->Succeed(kind);
        }
    }
}

void AutoPlayer::SeatBot() {
    PlayerControls* player = engine.FindFirst<PlayerControls>();
    if (player != nullptr && player->Object().GetComponent<PlayerBot>() == nullptr) {
        player->Object().AddComponent<PlayerBot>()->seed = def.seed + static_cast<uint32_t>(lines.size());
    }
}

std::string AutoPlayer::Facing() {
    WorldObject* overlay = engine.FindByName(AD_OVERLAY);
    if (IsActive(overlay) && IsActive(overlay->FindChild("Rewarded"))) {
        return "Rewarded";
    }
    if (IsActive(overlay) && IsActive(overlay->FindChild("Interstitial"))) {
        return "Interstitial";
    }
    for (const std::string& screen : {UiConfig::Rate, UiConfig::Win, UiConfig::Lose, UiConfig::Boost}) {
        if (IsShown(screen)) {
            return screen;
        }
    }
    if (HomeController* home = Screen<HomeController>(UiConfig::Home);
        home != nullptr && !home->IsAnimRuning()) {
        return UiConfig::Home;
    }
    return "";
}

void AutoPlayer::Act(const std::string& screen) {
    WorldObject* overlay = engine.FindByName(AD_OVERLAY);
    if (screen == "Rewarded") {
        // Closed once the video has granted its reward, as a person who wants it would.
        const WorldObject* countdown = overlay->FindChild("Rewarded/Countdown");
        const TextLabel* label = countdown != nullptr ? countdown->GetComponent<TextLabel>() : nullptr;
        if (label != nullptr && label->text == REWARD_GRANTED) {
            Tap(ButtonAt(overlay, "Rewarded/Close"));
        }
    } else if (screen == "Interstitial") {
        Tap(ButtonAt(overlay, "Interstitial/Close"));
    } else if (screen == UiConfig::Rate) {
        Tap(Screen<RateController>(UiConfig::Rate)->laterButton.Get());
    } else if (screen == UiConfig::Win || screen == UiConfig::Lose) {
        AnswerResult(screen == UiConfig::Win);
    } else if (screen == UiConfig::Boost) {
        AnswerBoost();
    } else if (screen == UiConfig::Home && !inMatch) {
        ChooseRole();
    }
}

void AutoPlayer::Tap(const Button* button) {
    if (button == nullptr || !button->Object().ActiveInWorld()) {
        engine.GetLog().Error("Autoplay: facing '" + facing + "', there is no button to tap");
        return;
    }
    input.MoveMouse(button->Object().GetComponent<UiRect>()->ScreenRect().Center());
    input.PressMouse();
    releasePending = true;
}

void AutoPlayer::ChooseRole() {
    const DynamicDataController* progress = DynamicDataController::Ins.Get();
    const LevelData* level = progress != nullptr ? progress->CurrentLevelData() : nullptr;
    if (level == nullptr) {
        failed = true;
        engine.GetLog().Error("Autoplay: no saved progress with a level list to play");
        return;
    }
    const int index = static_cast<int>(lines.size());
    current = AutoPlayLine{.match = index + 1, .level = progress->CurLevel() + 1, .map = level->mapId};
    current.role = (def.seed + static_cast<uint32_t>(index)) % 2 == 0 ? "seek" : "hide";
    balanceBefore = Services::Preferences(engine).GetInt(DynamicDataController::CoinPrefString, 0);
    inMatch = true;
    boostTried = false;
    resultTried = false;
    sinceProgress = 0;
    HomeController* home = Screen<HomeController>(UiConfig::Home);
    Tap((current.role == "seek" ? home->SeekButton : home->HideButton).Get());
}

void AutoPlayer::AnswerBoost() {
    BoostController* offer = Screen<BoostController>(UiConfig::Boost);
    const bool speed = offer->superSpeedButton && offer->superSpeedButton->Object().ActiveInWorld();
    // One video per offer; after one that gave nothing, the offer is declined.
    if (!boostTried && random.RandomInt(0, 2) == 1) {
        boostTried = true;
        current.boost = speed ? "speed" : "vision";
        Tap((speed ? offer->superSpeedButton : offer->superVisionButton).Get());
        return;
    }
    boostTried = true;
    current.boost = "none";
    Tap(offer->nothanksButton.Get());
}

void AutoPlayer::AnswerResult(bool win) {
    current.verdict = win ? "win" : "lose";
    const bool watch = !resultTried && random.RandomInt(0, 2) == 1;
    resultTried = true;
    if (win) {
        WinController* screen = Screen<WinController>(UiConfig::Win);
        Tap((watch ? screen->X2Button : screen->NextButton).Get());
    } else {
        LoseController* screen = Screen<LoseController>(UiConfig::Lose);
        Tap((watch ? screen->GetCoinButton : screen->ReplayButton).Get());
    }
}

void AutoPlayer::FinishMatch() {
    PreferenceStore& store = Services::Preferences(engine);
    current.balance = store.GetInt(DynamicDataController::CoinPrefString, 0);
    current.coins = current.balance - balanceBefore;
    current.nextLevel = store.GetInt(DynamicDataController::LevelPrefString, 0) + 1;
    lines.push_back(current);
    inMatch = false;
    sinceProgress = 0;
    if (onMatch) {
        onMatch(lines.back());
    }
}

} // namespace lantern
