#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "interface/UiRect.h"
#include "ui/framework/BaseUIComp.h"

#include <functional>

namespace lantern {

// Slides the in-match screen's top bar (settings button, clock, coin box, caught markers)
// down from above the screen and back up.
class GameplayUIAnimation : public BaseUIComp {
public:
    Ref<UiRect> SettingButton;
    Ref<UiRect> CountDownText;
    Ref<UiRect> CoinBox;
    Ref<UiRect> Dots;

    // Places every element above the screen, then slides all in together over 0.5 s;
    // `onComplete` is called once, when they have arrived.
    void PlayAnimIn(std::function<void()> onComplete);
    // Slides every element back up from where it is; `onComplete` once, at the end.
    void PlayAnimOut(std::function<void()> onComplete);

    static void Describe(TypeBuilder<GameplayUIAnimation>& type);
};

} // namespace lantern
