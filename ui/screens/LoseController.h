#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "ui/screens/ResultScreen.h"

#include <cstdint>

namespace lantern {

class Button;
class TextLabel;

// The lose screen. A lost match yields its coins only through a rewarded video
// ("lose_collect_coin"); either way the screen then goes on to the next match, on the same
// level.
//
// Opened with one parameter: the coins gained in the match.
class LoseController : public ResultScreen {
public:
    Ref<Button> ReplayButton;
    Ref<Button> GetCoinButton;
    Ref<TextLabel> CoinNumText;

    void Init(const std::optional<UIParams>& initParams) override;

    void OnReplayButtonClick();
    void OnGetCoinButtonClick();

    static void Describe(TypeBuilder<LoseController>& type);

protected:
    void OnStart() override;

private:
    void ClaimDouble();

    int32_t numCoin = 0;
};

} // namespace lantern
