#include "ui/screens/CoinBarController.h"

#include "data/DynamicDataController.h"
#include "interface/TextLabel.h"

#include <string>

namespace lantern {

void CoinBarController::OnStart() {
    DynamicDataController* progress = DynamicDataController::Ins.Get();
    if (progress == nullptr) {
        return;
    }
    coinSubscription = progress->OnNumCoinChange.Subscribe([this](int32_t coins) { OnCoinNumChange(coins); });
    OnCoinNumChange(progress->NumCoin());
}

void CoinBarController::OnCoinNumChange(int coinNum) {
    if (TextLabel* label = CoinText.Get(); label != nullptr) {
        label->text = std::to_string(coinNum);
    }
}

void CoinBarController::Describe(TypeBuilder<CoinBarController>& type) {
    type.Name("CoinBarController")
        .Base<BaseUIComp>()
        .Field("CoinText", &CoinBarController::CoinText)
        .State(&CoinBarController::coinSubscription);
}

} // namespace lantern
