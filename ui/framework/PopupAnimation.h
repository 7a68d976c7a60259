#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "interface/UiRect.h"
#include "tween/Ease.h"

#include <functional>

namespace lantern {

// Grows a popup's panel out of nothing with a small overshoot and shrinks it away, over 0.3 s
// of unscaled time each, so a popup animates over a paused match.
class PopupAnimation : public Component {
public:
    // [Units: s] how long growing or shrinking takes.
    static constexpr float POPUP_SECONDS = 0.3f;

    // The panel that is scaled.
    Ref<UiRect> target;
    // [Limit: > 0] the panel's scale when fully shown.
    float scaleFactor = 1.0f;

    // Sets the panel's scale to 0, grows it to `scaleFactor` (passing it and settling back);
    // `onComplete` is called once, at the end.
    void PlayAnimIn(std::function<void()> onComplete);
    // Shrinks the panel from its current scale to 0 (swelling slightly first); `onComplete`
    // once, at the end.
    void PlayAnimOut(std::function<void()> onComplete);

    static void Describe(TypeBuilder<PopupAnimation>& type);

private:
    void ScaleTo(float to, Ease ease, std::function<void()> onComplete);
};

} // namespace lantern
