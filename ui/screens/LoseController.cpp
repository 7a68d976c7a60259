#include "ui/screens/LoseController.h"

#include "core/WorldObject.h"
#include "interface/Button.h"
#include "interface/TextLabel.h"
#include "services/AdManager.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/ScreenParams.h"

namespace lantern {

void LoseController::OnStart() {
    OnButtonClick(ReplayButton, *this, &LoseController::OnReplayButtonClick);
    OnButtonClick(GetCoinButton, *this, &LoseController::OnGetCoinButtonClick);
}

void LoseController::Init(const std::optional<UIParams>& initParams) {
    numCoin = IntParam(initParams, 0, "Lose", GetLog());
    if (CoinNumText) {
        CoinNumText->text = std::to_string(numCoin);
    }
    BaseUIMenu::Init(initParams);
    if (GetCoinButton) {
        GetCoinButton->Object().SetActive(true);
    }
}

void LoseController::OnReplayButtonClick() {
    PlayButtonSound();
    ReloadGame();
}

void LoseController::OnGetCoinButtonClick() {
    PlayButtonSound();
    AdManager::ShowRewardVideo("lose_collect_coin", [self = Ref<LoseController>(this)](bool isComplete) {
        if (isComplete && self) {
            self->ClaimDouble();
            self->ReloadGame();
        }
    });
}

void LoseController::ClaimDouble() {
    Credit(numCoin);
    if (GetCoinButton) {
        GetCoinButton->Object().SetActive(false);
    }
}

void LoseController::Describe(TypeBuilder<LoseController>& type) {
    type.Name("LoseController")
        .Base<BaseUIMenu>()
        .Field("ReplayButton", &LoseController::ReplayButton)
        .Field("GetCoinButton", &LoseController::GetCoinButton)
        .Field("CoinNumText", &LoseController::CoinNumText)
        .State(&LoseController::numCoin);
}

} // namespace lantern
