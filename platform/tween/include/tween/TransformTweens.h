#pragma once

#include "core/Math.h"
#include "tween/Tween.h"

namespace lantern {

class WorldObject;

// Tweens of an object's own placement. Each stops silently when the object is removed (unless
// def.target names something else to watch). They need InstallTweens on the object's engine;
// without it they log an error and return an empty handle.

// [Units: s, Limit: duration >= 0] the local scale, per axis, from its current value to `to`.
Tween TweenScale(WorldObject& object, Vec3 to, float duration, TweenDef def = {});
// [Units: s, Limit: duration >= 0] every axis of the local scale to the same value.
Tween TweenScale(WorldObject& object, float to, float duration, TweenDef def = {});
// [Units: degrees, s] adds `eulerDegrees` to the local rotation about the object's own axes over
// each cycle; a restarting loop begins again from the rotation the tween started with.
Tween TweenRotateBy(WorldObject& object, Vec3 eulerDegrees, float duration, TweenDef def = {});

} // namespace lantern
