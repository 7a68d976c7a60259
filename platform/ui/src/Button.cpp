#include "interface/Button.h"

#include "core/TypeRegistry.h"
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

void Button::Describe(TypeBuilder<Button>& type) {
    type.Name("Button")
        .Interface<PointerHandler>()
        .Field("interactable", &Button::interactable)
        .State(&Button::onClick)
        .State(&Button::pressedBy);
}

} // namespace lantern
