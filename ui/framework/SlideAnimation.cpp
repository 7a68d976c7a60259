#include "ui/framework/SlideAnimation.h"

#include "core/Component.h"
#include "core/Engine.h"
#include "tween/InterfaceTweens.h"
#include "tween/TweenRunner.h"

namespace lantern {

void PlaySlides(Component& owner, const std::vector<SlideMove>& moves, bool placeFirst,
                std::function<void()> onComplete) {
    TweenRunner* runner = owner.GetEngine().GetSystem<TweenRunner>();
    std::vector<Tween> tweens;
    for (const SlideMove& move : moves) {
        UiRect* element = move.element.Get();
        if (element == nullptr || runner == nullptr) {
            continue;
        }
        if (placeFirst) {
            element->anchoredPosition = move.start;
        }
        TweenDef def{.ease = Ease::OutQuad, .unscaledTime = true};
        tweens.push_back(move.axis == SlideAxis::X ? TweenAnchoredX(*element, move.end, SLIDE_SECONDS, def)
                                                   : TweenAnchoredY(*element, move.end, SLIDE_SECONDS, def));
    }
    if (runner == nullptr || tweens.empty()) {
        if (runner == nullptr) {
            owner.GetLog().Error("Slide of '" + owner.Object().Name() +
                                 "' has no tween runner; it ends at once");
        }
        if (onComplete) {
            onComplete();
        }
        return;
    }
    runner->Group(std::move(tweens), std::move(onComplete));
}

} // namespace lantern
