#include "interface/FloatingJoystick.h"

#include "core/Log.h"
#include "core/TypeRegistry.h"
#include "core/WorldObject.h"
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

void FloatingJoystick::Centre() {
    direction = {};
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
        .State(&FloatingJoystick::direction);
}

} // namespace lantern
