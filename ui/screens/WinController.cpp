#include "ui/screens/WinController.h"

#include "core/WorldObject.h"
#include "interface/Button.h"
#include "interface/TextLabel.h"
#include "prefs/PreferenceStore.h"
#include "rules/GameConfig.h"
#include "services/AdManager.h"
#include "services/Services.h"
#include "services/StaticClass.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/ScreenParams.h"

namespace lantern {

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
    PreferenceStore& store = Services::Preferences(GetEngine());
    gamePlayed = AddWithoutWrapping(store.GetInt(matchPlayedKey, 0), 1);
    store.SetInt(matchPlayedKey, gamePlayed);
    if (store.GetInt(StaticClass::RATE, 0) != 1 && gamePlayed > GameConfig::WINS_BEFORE_RATE) {
        gamePlayed = 0;
        store.SetInt(matchPlayedKey, 0);
        if (ScreenService* screens = ScreenService::Ins.Get(); screens != nullptr) {
            screens->OpenUI(UiConfig::Rate, std::nullopt, ScreenService::IN_FRONT);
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
