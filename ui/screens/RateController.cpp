#include "ui/screens/RateController.h"

#include "interface/Button.h"
#include "services/StaticClass.h"
#include "ui/screens/ButtonClick.h"

namespace lantern {

void RateController::OnCreate() {
    OnButtonClick(rateButton, *this, &RateController::OnRateButtonClick);
    OnButtonClick(closeButton, *this, &RateController::OnCloseButtonClick);
    OnButtonClick(laterButton, *this, &RateController::OnCloseButtonClick);
}

void RateController::OnRateButtonClick() {
    PlayButtonSound();
    StaticClass::RateApp(GetEngine());
    Close();
}

void RateController::OnCloseButtonClick() {
    PlayButtonSound();
    Close();
}

void RateController::Describe(TypeBuilder<RateController>& type) {
    type.Name("RateController")
        .Base<BaseUIMenu>()
        .Field("closeButton", &RateController::closeButton)
        .Field("rateButton", &RateController::rateButton)
        .Field("laterButton", &RateController::laterButton);
}

} // namespace lantern
