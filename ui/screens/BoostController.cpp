#include "ui/screens/BoostController.h"

#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "core/WorldObject.h"
#include "interface/Button.h"
#include "match/GameManager.h"
#include "match/TimerCountdown.h"
#include "rules/GameConfig.h"
#include "services/AdManager.h"
#include "services/Services.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/ButtonClick.h"

namespace lantern {

namespace {

// The role as the opener boxed it; tests and tools may pass the plain number.
std::optional<GameManager::GameType> GameTypeOf(const std::any& value) {
    if (const auto* type = std::any_cast<GameManager::GameType>(&value); type != nullptr) {
        return *type;
    }
    if (const auto* number = std::any_cast<int32_t>(&value); number != nullptr) {
        return static_cast<GameManager::GameType>(*number);
    }
    return std::nullopt;
}

} // namespace

void BoostController::OnCreate() {
    OnButtonClick(superSpeedButton, *this, &BoostController::OnWatchBoostSpeed);
    OnButtonClick(superVisionButton, *this, &BoostController::OnWatchSuperVision);
    OnButtonClick(nothanksButton, *this, &BoostController::OnChooseNoThanksButton);
}

void BoostController::Init(const std::optional<UIParams>& initParams) {
    ++opening;
    isStarted = false;
    if (initParams.has_value() && !initParams->empty()) {
        CheckBoostOpen((*initParams)[0]);
    }
    if (initParams.has_value() && initParams->size() >= 2) {
        const std::any& start = (*initParams)[1];
        if (const auto* action = std::any_cast<std::function<void()>>(&start); action != nullptr) {
            callBack = *action;
        } else {
            callBack = nullptr;
            if (start.has_value()) {
                GetLog().Error("Boost: the start action is not an action; the match will not start");
            }
        }
    }
    StartCountdown();
}

void BoostController::CheckBoostOpen(const std::any& gameMode) {
    CloseAllButton();
    std::optional<GameManager::GameType> type = GameTypeOf(gameMode);
    if (type == GameManager::GameType::Hide) {
        ShowButton(superSpeedButton, true);
    } else if (type == GameManager::GameType::Seek) {
        RandomChooseButton();
    }
}

void BoostController::CloseAllButton() {
    ShowButton(superSpeedButton, false);
    ShowButton(superVisionButton, false);
}

void BoostController::RandomChooseButton() {
    bool vision = GetRandom().RandomInt(0, 2) == 1;
    ShowButton(vision ? superVisionButton : superSpeedButton, true);
}

void BoostController::ShowButton(const Ref<Button>& button, bool show) {
    if (button) {
        button->Object().SetActive(show);
    }
}

void BoostController::StartCountdown() {
    if (!timerCountdown) {
        GetLog().Error("Boost: no countdown on the offer, so it only closes by a button");
        return;
    }
    Ref<BoostController> self(this);
    timerCountdown->StartCountDown(GameConfig::GetBoostTime(), [self] {
        if (self) {
            self->OnChooseNoThanksButton();
        }
    });
}

void BoostController::OnChooseNoThanksButton() {
    PlayButtonSound();
    CloseAndStart();
}

void BoostController::OnWatchBoostSpeed() {
    WatchVideo("boost_double_speed", &PlayerControls::BoostSpeed);
}

void BoostController::OnWatchSuperVision() {
    WatchVideo("boost_super_vision", &PlayerControls::BoostRedZone);
}

void BoostController::WatchVideo(const std::string& where, void (PlayerControls::*boost)()) {
    PlayButtonSound();
    Ref<BoostController> self(this);
    int32_t askedIn = opening;
    AdManager::ShowRewardVideo(where, [self, askedIn, boost](bool isComplete) {
        BoostController* offer = self.Get();
        if (!isComplete || offer == nullptr || offer->opening != askedIn) {
            return;
        }
        offer->CloseAndStart();
        // Right after the start, so the boost lands on the character as it enters play.
        GameManager* match = Services::Find<GameManager>();
        if (PlayerControls* player = match != nullptr ? match->player.Get() : nullptr; player != nullptr) {
            (player->*boost)();
        } else {
            offer->GetLog().Error("Boost: no player character to boost");
        }
    });
}

void BoostController::CloseAndStart() {
    if (isStarted) {
        return;
    }
    isStarted = true;
    Close();
    if (callBack) {
        callBack();
    }
}

void BoostController::Close() {
    BaseUIMenu::Close();
    if (ScreenService* screens = ScreenService::Ins.Get(); screens != nullptr) {
        screens->OpenUI(UiConfig::Gameplay, UIParams{}, ScreenService::IN_FRONT);
    }
}

void BoostController::Describe(TypeBuilder<BoostController>& type) {
    type.Name("BoostController")
        .Base<BaseUIMenu>()
        .Field("timerCountdown", &BoostController::timerCountdown)
        .Field("superSpeedButton", &BoostController::superSpeedButton)
        .Field("superVisionButton", &BoostController::superVisionButton)
        .Field("nothanksButton", &BoostController::nothanksButton)
        .State(&BoostController::callBack)
        .State(&BoostController::opening)
        .State(&BoostController::isStarted);
}

} // namespace lantern
