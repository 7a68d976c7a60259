#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/screens/ResultScreen.h"

#include <cstdint>
#include <string>

namespace lantern {

class Button;
class TextLabel;

// The win screen. It credits the match's coins the moment it opens, offers to credit them
// once more for a rewarded video ("winx2") and then goes on to the next match. Every third
// win it asks for a rating, until the player has once gone to rate.
//
// Opened with one parameter: the coins gained, win bonus included.
class WinController : public ResultScreen {
public:
    Ref<Button> X2Button;
    Ref<Button> NextButton;
    Ref<TextLabel> CoinNumText;
    // The preference key of the count of wins since the rate popup was last shown.
    std::string matchPlayedKey = "MatchPlayed";

    void Init(const std::optional<UIParams>& initParams) override;

    void OnX2ButtonClick();
    void OnNextButtonClick();

    static void Describe(TypeBuilder<WinController>& type);

protected:
    void OnStart() override;

private:
    void ClaimX2();
    void CheckRate();

    int32_t numCoin = 0;
    int32_t gamePlayed = 0;
};

} // namespace lantern
