#pragma once

#include "core/Component.h"
#include "core/Event.h"
#include "interface/PointerHandler.h"

#include <optional>

namespace lantern {

template <class T> class TypeBuilder;

// A tappable element. A click is a press on it and a release over it by the same pointer; a
// pointer the system cancels is no release. An inactive or not interactable button neither
// takes presses nor clicks. Its object needs a graphic that catches pointers (an image) for
// presses to reach it.
class Button : public Component, public PointerHandler {
public:
    static void Describe(TypeBuilder<Button>& type);
    bool interactable = true;
    Event<> onClick;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnDisable() override { pressedBy.reset(); }

private:
    bool IsOver(const WorldObject* object) const;

    std::optional<int> pressedBy;
};

} // namespace lantern
