/*
 * Builds scale and rotation tweens for a world object from two closures: a begin step that reads
 * the current value into shared storage, and an apply step that writes the value for a given share
 * of the way. Both go to the engine's runner, which keeps the tween going. Without a runner the
 * object is left alone and an inactive handle comes back.
 */
#include "tween/TransformTweens.h"

#include "RunnerOf.h"

#include <memory>

namespace lantern {

Tween TweenScale(WorldObject& object, Vec3 to, float duration, TweenDef def) {
    TweenRunner* runner = RunnerOf(object);
    if (runner == nullptr) {
        return Tween();
    }
    // With a null target the tween would never notice that the object is gone, so the object
    // stands in; a target chosen by the caller is kept.
    if (def.target.Id().IsNull()) {
        def.target = &object;
    }
    // The object is reached through a handle: the tween stops before it can outlive it, but a
    // caller-chosen target might not cover it.
    Ref<WorldObject> handle(&object);
    // Shared by both closures: begin fills it once any delay is over, so the tween starts from the
    // scale at that moment.
    auto from = std::make_shared<Vec3>();
    TweenTrack track{[handle, from] {
                         if (WorldObject* live = handle.Get(); live != nullptr) {
                             *from = live->GetTransform().LocalScale();
                         }
                     },
                     [handle, from, to](float t) {
                         if (WorldObject* live = handle.Get(); live != nullptr) {
                             live->GetTransform().SetLocalScale(Lerp(*from, to, t));
                         }
                     }};
    return runner->Start(std::move(track), duration, std::move(def));
}

Tween TweenScale(WorldObject& object, float to, float duration, TweenDef def) {
    return TweenScale(object, Vec3{to, to, to}, duration, std::move(def));
}

// Multiplies the angles by t instead of interpolating between two rotations, so large turns
// survive: {0, 360, 0} is a half turn at t = 0.5 and a full one at t = 1.
Tween TweenRotateBy(WorldObject& object, Vec3 eulerDegrees, float duration, TweenDef def) {
    TweenRunner* runner = RunnerOf(object);
    if (runner == nullptr) {
        return Tween();
    }
    if (def.target.Id().IsNull()) {
        def.target = &object;
    }
    Ref<WorldObject> handle(&object);
    auto start = std::make_shared<Quat>();
    TweenTrack track{[handle, start] {
                         if (WorldObject* live = handle.Get(); live != nullptr) {
                             *start = live->GetTransform().LocalRotation();
                         }
                     },
                     [handle, start, eulerDegrees](float t) {
                         if (WorldObject* live = handle.Get(); live != nullptr) {
                             // Post-multiplied: the turn is about the object's own axes.
                             live->GetTransform().SetLocalRotation(*start * Quat::Euler(eulerDegrees * t));
                         }
                     }};
    return runner->Start(std::move(track), duration, std::move(def));
}

} // namespace lantern
