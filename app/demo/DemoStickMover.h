#pragma once

#include "core/Component.h"
#include "core/Math.h"

namespace lantern {

template <class T> class TypeBuilder;

class FloatingJoystick;

// Moves its object's body along the joystick's direction (stick x to world X, stick y to
// world Z), or along the arrow keys / WASD when the stick rests, and faces where it goes.
class DemoStickMover : public Component {
public:
    static void Describe(TypeBuilder<DemoStickMover>& type);
    Ref<FloatingJoystick> joystick;
    // [Units: world units / s]
    float speed = 4;

protected:
    void OnFrame() override;

private:
    Vec2 KeyDirection() const;
};

} // namespace lantern
