#include "ui/screens/ResultScreen.h"

#include "core/Log.h"
#include "data/DynamicDataController.h"
#include "ui/framework/CanvasManager.h"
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
    if (!CanvasManager::Ins) {
        GetLog().Error("no screen manager to open the next match with");
        return;
    }
    CanvasManager::Ins->OpenUI(UiConfig::Loading, std::nullopt, CanvasManager::IN_FRONT);
    CanvasManager::Ins->CloseUI(UiConfig::Gameplay);
}

} // namespace lantern
