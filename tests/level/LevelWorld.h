#pragma once

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/SphereCollider.h"
#include "render/MeshRenderer.h"
#include "rules/GameConfig.h"
#include "support/CapturingLogSink.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lantern {

constexpr int HIDER = GameConfig::GetHiderLayer();
constexpr int SEEKER = GameConfig::GetSeekerLayer();

// A character as the props see it: counts the speed pickups it took.
class CountingCharacter : public CharacterControls {
public:
    void DoubleSpeed() override { ++doubleSpeeds; }
    int doubleSpeeds = 0;

protected:
    void EndDoubleSpeed() override {}
    void InitRedZone() override {}
};

// A TestWorld with gravity off, so that characters stand where a test puts them, stepped one
// fixed step per frame.
class LevelWorld : public ::testing::Test {
protected:
    CapturingLogSink sink;
    TestWorld world{{.frameSeconds = Time::FIXED_STEP}, sink};
    Engine& engine = world.World();
    FrameRunner& steps = world.Runner();
    // Stored trees that copies are made of; they live as long as the test.
    std::vector<std::unique_ptr<WorldObject>> templates;

    LevelWorld() { engine.GetSystem<PhysicsWorld>()->SetGravity(Vec3::Zero()); }

    void Step(int count = 1) { steps.Frames(count); }
    void StepSeconds(float seconds) { steps.Seconds(seconds); }

    // A dormant tree to fill in before Live() or Template() brings it into use.
    std::unique_ptr<WorldObject> Dormant(const std::string& name, Vec3 position = {}, int layer = 0) {
        std::unique_ptr<WorldObject> object = engine.CreateDormantObject(name);
        object->GetTransform().SetPosition(position);
        object->SetLayer(layer);
        return object;
    }
    WorldObject* Live(std::unique_ptr<WorldObject> tree) { return engine.Adopt(std::move(tree)); }
    TemplateRef Template(std::unique_ptr<WorldObject> tree) {
        TemplateRef ref{.path = "test/" + tree->Name(), .root = tree.get()};
        templates.push_back(std::move(tree));
        return ref;
    }

    // Something with an upright capsule 2 high, solid, moved by the test, and no behaviour.
    std::unique_ptr<WorldObject> Figure(const std::string& name, Vec3 position, int layer, std::string tag) {
        std::unique_ptr<WorldObject> object = Dormant(name, position, layer);
        object->SetTag(std::move(tag));
        auto* capsule = object->AddComponent<CapsuleCollider>();
        capsule->radius = 0.5f;
        capsule->height = 2;
        return object;
    }
    WorldObject* NotACharacter(const std::string& name, Vec3 position, int layer,
                               std::string tag = "Untagged") {
        return Live(Figure(name, position, layer, std::move(tag)));
    }
    template <class C = CountingCharacter>
    WorldObject* Character(const std::string& name, Vec3 position, int layer, std::string tag = "Untagged") {
        std::unique_ptr<WorldObject> object = Figure(name, position, layer, std::move(tag));
        object->AddComponent<C>();
        return Live(std::move(object));
    }
    WorldObject* Player(Vec3 position, int layer = HIDER) {
        return Character<PlayerControls>("Player", position, layer, "Player");
    }

    // A trigger volume with a sound emitter and a mesh on a child, as every prop has.
    std::unique_ptr<WorldObject> Prop(const std::string& name, Vec3 position, float radius = 0.5f) {
        std::unique_ptr<WorldObject> object = Dormant(name, position, 8);
        auto* volume = object->AddComponent<SphereCollider>();
        volume->radius = radius;
        volume->isTrigger = true;
        object->AddComponent<AudioSource>()->clip = Clip("Sound", 1);
        object->CreateDormantChild("Model")->AddComponent<MeshRenderer>();
        return object;
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        return std::make_shared<AudioClip>(AudioClip{.name = name, .lengthSeconds = seconds});
    }

    static void MoveTo(WorldObject* object, Vec3 position) { object->GetTransform().SetPosition(position); }
    static Vec3 PositionOf(const WorldObject* object) { return object->GetTransform().Position(); }

    // Live objects named `name`, anywhere in the world.
    std::vector<WorldObject*> AllNamed(const std::string& name) const {
        std::vector<WorldObject*> found;
        for (int i = 0; i < engine.RootCount(); ++i) {
            Collect(*engine.RootAt(i), name, found);
        }
        return found;
    }

private:
    static void Collect(WorldObject& object, const std::string& name, std::vector<WorldObject*>& found) {
        if (object.Name() == name) {
            found.push_back(&object);
        }
        for (int i = 0; i < object.ChildCount(); ++i) {
            Collect(*object.Child(i), name, found);
        }
    }
};

} // namespace lantern
