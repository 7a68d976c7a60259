#include "interface/Button.h"

#include "core/WorldObject.h"

namespace lantern {

void Button::OnPointerDown(const PointerEvent& event) {
    if (interactable && IsActiveAndEnabled()) {
        pressedBy = event.pointerId;
    }
}

void Button::OnPointerUp(const PointerEvent& event) {
    bool click = pressedBy == event.pointerId && !event.canceled && interactable && IsActiveAndEnabled() &&
                 IsOver(event.hitObject);
    pressedBy.reset();
    if (click) {
        onClick.Raise();
    }
}

bool Button::IsOver(const WorldObject* object) const {
    return object != nullptr && (object == &Object() || object->IsDescendantOf(Object()));
}

} // namespace lantern
