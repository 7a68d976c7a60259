#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"

namespace lantern {

class Canvas;
class FloatingJoystick;
class UiRect;
class WorldObject;

// Places the floating joystick where the player's finger lands and hands it that finger:
// a press of the primary pointer (the first touch, else the mouse) that does not start on an
// interface element shows the stick there and presses it; the stick follows the drag, also
// over buttons, and disappears on release. A press on a button never makes a stick.
//
// The stick is offered only while the player's character shows the joystick widget (its role
// has started and it is in play); otherwise presses pass by and the stick stays hidden.
//
// It belongs to the gameplay level, beside the widget, and works every frame, also over a
// paused match.
class GamePlayUIController : public Component {
public:
    // The area in whose local coordinates the stick is placed.
    Ref<UiRect> JoyStickParent;
    // The stick's own rectangle (its background), moved to the press point; shown while a
    // finger holds it.
    Ref<UiRect> JoyStickRect;
    // The widget that the player's character reads.
    Ref<FloatingJoystick> _mJoyStick;
    // Its draw mode decides whether `_mCamera` converts screen points.
    Ref<Canvas> _mCanvas;
    // The object of the camera that draws `_mCanvas` when it is not a screen overlay.
    Ref<WorldObject> _mCamera;

    bool IsTouching() const { return isTouching; }

    static void Describe(TypeBuilder<GamePlayUIController>& type);

protected:
    void OnFrame() override;

private:
    void Press(int pointerId, Vec2 position);
    void Release(int pointerId, Vec2 position);
    void PlaceStick(Vec2 position);
    void ShowStick(bool show);
    bool IsStickOffered() const;
    bool IsOverInterface() const;

    // A press that started outside the interface is in progress.
    bool isTouching = false;
};

} // namespace lantern
