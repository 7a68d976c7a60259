#pragma once

#include "core/Event.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/framework/BaseUIComp.h"

namespace lantern {

class TextLabel;

// The coin box of a screen: shows the saved coin total and follows every change of it, so
// coins credited while the screen is up show at once.
class CoinBarController : public BaseUIComp {
public:
    Ref<TextLabel> CoinText;

    static void Describe(TypeBuilder<CoinBarController>& type);

protected:
    void OnStart() override;

private:
    void OnCoinNumChange(int coinNum);

    // Ends with the widget, which lives as long as its screen.
    Subscription coinSubscription;
};

} // namespace lantern
