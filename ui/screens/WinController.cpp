#include "ui/screens/WinController.h"

#include "core/WorldObject.h"
#include "interface/Button.h"
#include "interface/TextLabel.h"
#include "prefs/PreferenceStore.h"
#include "services/AdManager.h"
#include "services/GamePreferences.h"
#include "services/StaticClass.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/ScreenParams.h"

namespace lantern {

namespace {

// A rating is asked for after this many wins.
constexpr int32_t WINS_BEFORE_RATE = 2;

} // namespace

void WinController::OnStart() {
    OnButtonClick(X2Button, *this, &WinController::OnX2ButtonClick);
    OnButtonClick(NextButton, *this, &WinController::OnNextButtonClick);
}

void WinController::Init(const std::optional<UIParams>& initParams) {
    if (X2Button) {
        X2Button->Object().SetActive(true);
    }
    numCoin = IntParam(initParams, 0, "Win", GetLog());
    if (CoinNumText) {
        CoinNumText->text = std::to_string(numCoin);
    }
    Credit(numCoin);
    CheckRate();
}

void WinController::CheckRate() {
    PreferenceStore& store = GamePreferences(GetEngine());
    gamePlayed = AddWithoutWrapping(store.GetInt(matchPlayedKey, 0), 1);
    store.SetInt(matchPlayedKey, gamePlayed);
    if (store.GetInt(StaticClass::RATE, 0) != 1 && gamePlayed > WINS_BEFORE_RATE) {
        gamePlayed = 0;
        store.SetInt(matchPlayedKey, 0);
        if (CanvasManager::Ins) {
            CanvasManager::Ins->OpenUI(UiConfig::Rate, std::nullopt, CanvasManager::IN_FRONT);
        }
    }
}

void WinController::OnX2ButtonClick() {
    PlayButtonSound();
    AdManager::ShowRewardVideo("winx2", [self = Ref<WinController>(this)](bool isComplete) {
        if (isComplete && self) {
            self->ClaimX2();
            self->ReloadGame();
        }
    });
}

void WinController::ClaimX2() {
    if (CoinNumText) {
        CoinNumText->text = std::to_string(2 * numCoin);
    }
    Credit(numCoin);
    if (X2Button) {
        X2Button->Object().SetActive(false);
    }
}

void WinController::OnNextButtonClick() {
    PlayButtonSound();
    ReloadGame();
}

void WinController::Describe(TypeBuilder<WinController>& type) {
    type.Name("WinController")
        .Base<BaseUIMenu>()
        .Field("X2Button", &WinController::X2Button)
        .Field("NextButton", &WinController::NextButton)
        .Field("CoinNumText", &WinController::CoinNumText)
        .Field("matchPlayedKey", &WinController::matchPlayedKey)
        .State(&WinController::numCoin)
        .State(&WinController::gamePlayed);
}

} // namespace lantern
