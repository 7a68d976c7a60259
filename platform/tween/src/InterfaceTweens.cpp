#include "tween/InterfaceTweens.h"

#include "RunnerOf.h"

#include "interface/Image.h"
#include "interface/UiRect.h"

#include <memory>

namespace lantern {

namespace {

Tween TweenAnchoredAxis(TweenRunner& runner, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                        float Vec2::*axis, float to, float duration, TweenDef def) {
    // With either function missing, an empty track is started in place of one that would call it;
    // duration and def are still passed on.
    if (!getter || !setter) {
        return runner.Start(TweenTrack{}, duration, std::move(def));
    }
    // The start value sits on the heap because begin writes it and apply reads it from two
    // separate function objects, which outlive this call.
    auto from = std::make_shared<float>(0.0f);
    TweenTrack track{[from, getter, axis] { *from = getter().*axis; },
                     [from, getter, setter, axis, to](float t) {
                         // The whole position is read again at each step and only one axis
                         // replaced. Going from 10 to 30, an eased share of 0.5 sets that axis to
                         // 20 and keeps the other as just read.
                         Vec2 position = getter();
                         position.*axis = LerpFloat(*from, to, t);
                         setter(position);
                     }};
    return runner.Start(std::move(track), duration, std::move(def));
}

Tween TweenAnchoredAxis(UiRect& rect, float Vec2::*axis, float to, float duration, TweenDef def) {
    TweenRunner* runner = RunnerOf(rect.Object());
    if (runner == nullptr) {
        return Tween();
    }
    // A target chosen by the caller is kept, so the tween may then outlive the element.
    if (def.target.Id().IsNull()) {
        def.target = &rect;
    }
    // Reached through a handle so that a caller-chosen target cannot leave it dangling.
    Ref<UiRect> handle(&rect);
    // Once the element is gone, the getter yields a zero vector and the setter does nothing.
    return TweenAnchoredAxis(
        *runner, [handle] { return handle ? handle->anchoredPosition : Vec2{}; },
        [handle](Vec2 position) {
            if (handle) {
                handle->anchoredPosition = position;
            }
        },
        axis, to, duration, std::move(def));
}

} // namespace

Tween TweenAnchoredX(UiRect& rect, float to, float duration, TweenDef def) {
    return TweenAnchoredAxis(rect, &Vec2::x, to, duration, std::move(def));
}

Tween TweenAnchoredY(UiRect& rect, float to, float duration, TweenDef def) {
    return TweenAnchoredAxis(rect, &Vec2::y, to, duration, std::move(def));
}

Tween TweenFill(Image& image, float to, float duration, TweenDef def) {
    TweenRunner* runner = RunnerOf(image.Object());
    if (runner == nullptr) {
        return Tween();
    }
    if (def.target.Id().IsNull()) {
        def.target = &image;
    }
    // As with the anchored tweens, both lambdas test this handle before use, since the target may
    // be something other than the image.
    Ref<Image> handle(&image);
    return TweenFill(
        *runner, [handle] { return handle ? handle->fillAmount : 0.0f; },
        [handle](float amount) {
            if (handle) {
                handle->SetFillAmount(amount);
            }
        },
        to, duration, std::move(def));
}

Tween TweenAnchoredX(TweenRunner& runner, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                     float to, float duration, TweenDef def) {
    return TweenAnchoredAxis(runner, std::move(getter), std::move(setter), &Vec2::x, to, duration,
                             std::move(def));
}

Tween TweenAnchoredY(TweenRunner& runner, std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                     float to, float duration, TweenDef def) {
    return TweenAnchoredAxis(runner, std::move(getter), std::move(setter), &Vec2::y, to, duration,
                             std::move(def));
}

Tween TweenFill(TweenRunner& runner, std::function<float()> getter, std::function<void(float)> setter,
                float to, float duration, TweenDef def) {
    // An empty setter is passed on as null. Wrapped in the clamping lambda below it would look
    // callable, and calling it would throw std::bad_function_call.
    if (!setter) {
        return runner.TweenFloat(std::move(getter), nullptr, to, duration, std::move(def));
    }
    // The end value and each value written are clamped separately: a target of 1.4 becomes 1, and
    // an ease that overshoots to 1.1 on the way still writes 1.
    return runner.TweenFloat(
        std::move(getter), [setter](float value) { setter(Clamp01(value)); }, Clamp01(to), duration,
        std::move(def));
}

} // namespace lantern
