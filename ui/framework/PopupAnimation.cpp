#include "ui/framework/PopupAnimation.h"

#include "core/Engine.h"
#include "core/WorldObject.h"
#include "tween/TransformTweens.h"
#include "tween/TweenRunner.h"

namespace lantern {

void PopupAnimation::PlayAnimIn(std::function<void()> onComplete) {
    if (UiRect* panel = target.Get(); panel != nullptr) {
        panel->Object().GetTransform().SetLocalScale({0, 0, 0});
    }
    ScaleTo(scaleFactor, Ease::OutBack, std::move(onComplete));
}

void PopupAnimation::PlayAnimOut(std::function<void()> onComplete) {
    ScaleTo(0, Ease::InBack, std::move(onComplete));
}

void PopupAnimation::ScaleTo(float to, Ease ease, std::function<void()> onComplete) {
    UiRect* panel = target.Get();
    TweenRunner* runner = GetEngine().GetSystem<TweenRunner>();
    if (panel == nullptr || runner == nullptr) {
        // A popup waits for this callback before it takes taps again, so it must come.
        GetLog().Error("PopupAnimation on '" + Object().Name() +
                       (panel == nullptr ? "' has no target panel" : "' has no tween runner") +
                       "; the animation ends at once");
        if (panel != nullptr) {
            panel->Object().GetTransform().SetLocalScale({to, to, to});
        }
        if (onComplete) {
            onComplete();
        }
        return;
    }
    // In a group, the callback also comes when the panel is removed mid-way.
    Tween scale =
        TweenScale(panel->Object(), to, POPUP_SECONDS, TweenDef{.ease = ease, .unscaledTime = true});
    runner->Group({scale}, std::move(onComplete));
}

void PopupAnimation::Describe(TypeBuilder<PopupAnimation>& type) {
    type.Name("PopupAnimation")
        .Field("target", &PopupAnimation::target)
        .Field("scaleFactor", &PopupAnimation::scaleFactor);
}

} // namespace lantern
