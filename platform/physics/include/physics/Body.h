#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "physics/BodyLocks.h"

#include <cstdint>

namespace lantern {

template <class T> class TypeBuilder;

class BulletScene;
class PhysicsWorld;

// A rigid body made of the solid colliders on its own object. A dynamic body is moved by its
// velocity, gravity and contacts, and writes its placement back to the object after each
// fixed step; a kinematic body follows its object wherever code puts it and pushes dynamic
// bodies aside. Moving the object by code (a teleport) moves the body at the next step.
class Body : public Component {
public:
    static void Describe(TypeBuilder<Body>& type);
    // [Units: kg, Limit: > 0] used by dynamic bodies only.
    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    // Axes physics may not change. A locked position axis keeps the value that the object had
    // when the step began; velocity along a locked axis reads 0 after the step.
    BodyLocks locks = BodyLocks::None;

    // [Units: world units / s] the velocity, as the last step left it or as last set. For a
    // kinematic body, after a step: the speed of the move code gave it in that step (zero
    // when it stayed put).
    Vec3 Velocity() const { return velocity; }
    // [Units: world units / s] takes effect at the next step; ignored by kinematic bodies.
    void SetVelocity(Vec3 newVelocity);
    // [Units: radians / s, about world axes]
    Vec3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vec3 newAngularVelocity);
    // Stops the body: zero velocity and angular velocity, until something moves it again.
    void PutToRest();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class BulletScene;
    friend class PhysicsWorld;

    Vec3 velocity;
    Vec3 angularVelocity;
    // Set by the setters, cleared when the world has handed the values to the body.
    bool velocityChanged = false;
    // Not owned; set while the body is registered with the world.
    PhysicsWorld* world = nullptr;
    uint32_t slot = 0;
};

} // namespace lantern
