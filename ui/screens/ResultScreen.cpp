#include "ui/screens/ResultScreen.h"

#include "core/Log.h"
#include "data/DynamicDataController.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"

#include <algorithm>
#include <limits>

namespace lantern {

void ResultScreen::Credit(int32_t coins) {
    if (!DynamicDataController::Ins) {
        GetLog().Error("no saved progress to credit " + std::to_string(coins) + " coins to");
        return;
    }
    DynamicDataController& data = *DynamicDataController::Ins;
    data.SetNumCoin(AddWithoutWrapping(data.NumCoin(), coins));
}

int32_t ResultScreen::AddWithoutWrapping(int32_t count, int32_t more) {
    const int64_t sum = int64_t{count} + more;
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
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
