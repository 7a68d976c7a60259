#include "interface/FloatingJoystick.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "core/WorldObject.h"
#include "input/Input.h"
#include "interface/UiRect.h"

#include <algorithm>

namespace lantern {

void FloatingJoystick::OnPointerDown(const PointerEvent& event) {
    UiRect* back = background.Get();
    if (back == nullptr) {
        GetLog().Error("FloatingJoystick on '" + Object().PathInTree() + "': no background is set");
        return;
    }
    back->MovePivotTo(event.position);
    Centre();
    isPressed = true;
}

void FloatingJoystick::OnDrag(const PointerEvent& event) {
    UiRect* back = background.Get();
    if (back == nullptr) {
        return;
    }
    RectPlacement placement = back->Placement();
    float range = std::min(placement.size.x, placement.size.y) * 0.5f * std::max(handleRange, 0.0f);
    if (range <= 0 || placement.scale.x == 0 || placement.scale.y == 0) {
        Centre();
        return;
    }
    // In the background's own units, so the stick feels the same at every screen size.
    Vec2 offset = event.position - placement.pivotPoint;
    offset = {offset.x / placement.scale.x, offset.y / placement.scale.y};
    float length = offset.Length();
    if (length > range) {
        offset = offset * (range / length);
    }
    // Clamped as well: rounding may put a point on the rim a hair past 1.
    direction = {Clamp(offset.x / range, -1, 1), Clamp(offset.y / range, -1, 1)};
    if (UiRect* knob = handle.Get(); knob != nullptr) {
        knob->anchoredPosition = offset;
    }
}

void FloatingJoystick::OnPointerUp(const PointerEvent& event) {
    Centre();
}

void FloatingJoystick::OnDisable() {
    Centre();
}

void FloatingJoystick::OnFrame() {
    if (!keysSteer || isPressed) {
        return;
    }
    Vec2 keys = KeyDirection();
    if (keys.x != 0 || keys.y != 0) {
        direction = keys * (1.0f / keys.Length());
        isKeySteering = true;
    } else if (isKeySteering) {
        Centre();
    }
}

Vec2 FloatingJoystick::KeyDirection() const {
    const Input* input = GetEngine().GetSystem<Input>();
    if (input == nullptr) {
        return {};
    }
    auto held = [input](Key a, Key b) { return input->KeyHeld(a) || input->KeyHeld(b); };
    Vec2 keys;
    keys.x = (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
    keys.y = (held(Key::Up, Key::W) ? 1.0f : 0.0f) - (held(Key::Down, Key::S) ? 1.0f : 0.0f);
    return keys;
}

void FloatingJoystick::Centre() {
    direction = {};
    isPressed = false;
    isKeySteering = false;
    if (UiRect* knob = handle.Get(); knob != nullptr) {
        knob->anchoredPosition = {};
    }
}

void FloatingJoystick::Describe(TypeBuilder<FloatingJoystick>& type) {
    type.Name("FloatingJoystick")
        .Interface<PointerHandler>()
        .Field("background", &FloatingJoystick::background)
        .Field("handle", &FloatingJoystick::handle)
        .Field("handleRange", &FloatingJoystick::handleRange)
        .Field("keysSteer", &FloatingJoystick::keysSteer)
        .State(&FloatingJoystick::direction)
        .State(&FloatingJoystick::isPressed)
        .State(&FloatingJoystick::isKeySteering);
}

} // namespace lantern
