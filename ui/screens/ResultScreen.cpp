#include "ui/screens/ResultScreen.h"

#include "core/Log.h"
#include "data/DynamicDataController.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"

namespace lantern {

void ResultScreen::Credit(int32_t coins) {
    if (!DynamicDataController::Ins) {
        GetLog().Error("no saved progress to credit " + std::to_string(coins) + " coins to");
        return;
    }
    DynamicDataController& data = *DynamicDataController::Ins;
    data.SetNumCoin(data.NumCoin() + coins);
}

void ResultScreen::ReloadGame() {
    Close();
    ScreenService* screens = ScreenService::Ins.Get();
    if (screens == nullptr) {
        GetLog().Error("no screen manager to open the next match with");
        return;
    }
    screens->OpenUI(UiConfig::Loading, std::nullopt, ScreenService::IN_FRONT);
    screens->CloseUI(UiConfig::Gameplay);
}

} // namespace lantern
