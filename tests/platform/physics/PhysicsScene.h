#pragma once

#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "physics/Body.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/SphereCollider.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace lantern {

// Writes every trigger report it gets as "<object>+<other object>" or "<object>-<other object>"
// into a list that the test owns, then runs the test's handler, if any.
class TriggerLog : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::function<void(TriggerLog& self, Collider& other)> onEnter;
    std::function<void(TriggerLog& self, Collider& other)> onExit;

    void OnTriggerEnter(Collider& other) override {
        lines->push_back(Object().Name() + "+" + other.Object().Name());
        if (onEnter) {
            onEnter(*this, other);
        }
    }
    void OnTriggerExit(Collider& other) override {
        lines->push_back(Object().Name() + "-" + other.Object().Name());
        if (onExit) {
            onExit(*this, other);
        }
    }
};

// An engine with physics, and builders for the small scenes the tests need. Gravity is off
// unless a test turns it on, so that bodies move only as the test says.
class PhysicsScene : public ::testing::Test {
protected:
    CapturingLogSink sink;
    Engine engine{EngineDef{.logSink = &sink}};
    PhysicsWorld& physics = *InstallPhysics(engine, PhysicsDef{.gravity = Vec3::Zero()});
    std::vector<std::string> triggerLines;

    // Frames of one fixed step each, so every frame runs exactly one physics step.
    FrameRunner steps{engine, Time::FIXED_STEP};

    void Step(int count = 1) { steps.Frames(count); }

    // Every report since the last call.
    std::vector<std::string> TakeLines() {
        std::vector<std::string> taken = std::move(triggerLines);
        triggerLines.clear();
        return taken;
    }

    WorldObject* Place(const std::string& name, Vec3 position, int layer = 0) {
        WorldObject* object = engine.CreateObject(name);
        object->GetTransform().SetPosition(position);
        object->SetLayer(layer);
        return object;
    }

    // A fixed box: a wall, a floor, a crate.
    WorldObject* Box(const std::string& name, Vec3 position, Vec3 size, int layer = 0) {
        WorldObject* object = Place(name, position, layer);
        object->AddComponent<BoxCollider>()->size = size;
        return object;
    }

    // A fixed trigger sphere that logs what it reports.
    WorldObject* TriggerSphere(const std::string& name, Vec3 position, float radius, int layer = 0) {
        WorldObject* object = Place(name, position, layer);
        auto* sphere = object->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = true;
        Log(*object);
        return object;
    }

    // A character: an upright capsule 2 high with radius 0.5 on a dynamic body, logging reports.
    WorldObject* Character(const std::string& name, Vec3 position, int layer = 0) {
        WorldObject* object = Place(name, position, layer);
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 2;
        object->AddComponent<Body>();
        Log(*object);
        return object;
    }

    TriggerLog& Log(WorldObject& object) {
        if (auto* existing = object.GetComponent<TriggerLog>(); existing != nullptr) {
            return *existing;
        }
        auto* log = object.AddComponent<TriggerLog>();
        log->lines = &triggerLines;
        return *log;
    }

    static Vec3 PositionOf(const WorldObject* object) { return object->GetTransform().Position(); }
};

} // namespace lantern
