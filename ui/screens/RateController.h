#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIMenu.h"

namespace lantern {

class Button;

// The rate-us popup over the win screen: rating sends the player to the store page and is
// remembered; closing or "later" stores nothing, so it comes back after three more wins.
class RateController : public BaseUIMenu {
public:
    Ref<Button> closeButton;
    Ref<Button> rateButton;
    Ref<Button> laterButton;

    void OnRateButtonClick();
    void OnCloseButtonClick();

    static void Describe(TypeBuilder<RateController>& type);

protected:
    void OnCreate() override;
};

} // namespace lantern
