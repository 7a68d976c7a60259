#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "interface/PointerHandler.h"

namespace lantern {

template <class T> class TypeBuilder;

class UiRect;

// The on-screen stick: where a press lands in its area, its background appears; the handle
// follows the drag, held within `handleRange` of the background's centre; the direction is
// the handle's offset over that range, so its length is at most 1. A release, or hiding the
// object, sets the direction to zero and centres the handle.
//
// Presses reach it through the event system when its object has a graphic that catches
// pointers (its area), or straight from game code that calls its handlers.
//
// On a desktop the arrow keys and WASD stand in for the finger: while no pointer holds the
// stick, the held keys give a full deflection towards their direction (diagonals included,
// still of length 1). A hidden stick reads no keys either.
class FloatingJoystick : public Component, public PointerHandler {
public:
    static void Describe(TypeBuilder<FloatingJoystick>& type);
    // Moved so that its pivot is at the press point.
    Ref<UiRect> background;
    // A child of the background, anchored and pivoted at its centre.
    Ref<UiRect> handle;
    // [Limit: >= 0] how far the handle may travel, as a fraction of half the background's
    // smaller side.
    float handleRange = 1;
    // The arrow keys and WASD steer while no pointer holds the stick.
    bool keysSteer = true;

    // Each component in [-1, 1]; zero while not pressed.
    Vec2 Direction() const { return direction; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void Centre();
    Vec2 KeyDirection() const;

    Vec2 direction;
    bool isPressed = false;
    // The direction came from the keys, so releasing them must let it go.
    bool isKeySteering = false;
};

} // namespace lantern
