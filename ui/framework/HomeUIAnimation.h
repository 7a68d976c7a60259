#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "interface/UiRect.h"
#include "ui/framework/BaseUIComp.h"

#include <functional>

namespace lantern {

// Slides the home screen's buttons and labels in from beyond the screen's edges and back
// out. Each start position lies outside the visible area given the anchors on the template.
class HomeUIAnimation : public BaseUIComp {
public:
    Ref<UiRect> HideButton;
    Ref<UiRect> SeekButton;
    Ref<UiRect> SettingButton;
    Ref<UiRect> CoinBox;
    Ref<UiRect> LevelText;
    Ref<UiRect> SkinButton;

    // Places every element at its start, then slides all in together over 0.5 s; `onComplete`
    // is called once, when they have arrived.
    void PlayAnimIn(std::function<void()> onComplete);
    // Slides every element out from where it is; `onComplete` once, at the end.
    void PlayAnimOut(std::function<void()> onComplete);

    static void Describe(TypeBuilder<HomeUIAnimation>& type);
};

} // namespace lantern
