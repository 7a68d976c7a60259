#include "demo/DemoStickMover.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "interface/FloatingJoystick.h"
#include "physics/Body.h"

namespace lantern {

Vec2 DemoStickMover::KeyDirection() const {
    const Input* input = GetEngine().GetSystem<Input>();
    if (input == nullptr) {
        return {};
    }
    auto held = [input](Key a, Key b) { return input->KeyHeld(a) || input->KeyHeld(b); };
    Vec2 direction;
    // Opposite keys cancel: Right and Left together give 1 - 1 = 0.
    direction.x = (held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f);
    direction.y = (held(Key::Up, Key::W) ? 1.0f : 0.0f) - (held(Key::Down, Key::S) ? 1.0f : 0.0f);
    return direction;
}

void DemoStickMover::OnFrame() {
    Body* body = GetComponent<Body>();
    if (body == nullptr) {
        return;
    }
    Vec2 stick = joystick.IsValid() ? joystick->Direction() : Vec2{};
    if (stick.Length() <= 0.1f) {
        stick = KeyDirection();
    }
    if (stick.Length() <= 0.1f) {
        // Keeps the vertical velocity, so a body that falls goes on falling.
        body->SetVelocity({0, body->Velocity().y, 0});
        return;
    }
    // Normalising gives diagonals and half-pushed sticks the same full speed.
    Vec3 heading = Vec3{stick.x, 0, stick.y}.Normalized();
    body->SetVelocity(heading * speed);
    Vec3 position = GetTransform().Position();
    GetTransform().LookAt(position + heading * 1000.0f);
}

void DemoStickMover::Describe(TypeBuilder<DemoStickMover>& type) {
    type.Name("DemoStickMover")
        .Field("joystick", &DemoStickMover::joystick)
        .Field("speed", &DemoStickMover::speed);
}

} // namespace lantern
