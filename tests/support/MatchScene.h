#pragma once

#include "characters/EnemyControls.h"
#include "characters/PlayerControls.h"
#include "characters/RedZone.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "interface/TextLabel.h"
#include "match/GameManager.h"
#include "match/TimerCountdown.h"
#include "nav/NavAgent.h"
#include "nav/NavSurface.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/SphereCollider.h"
#include "render/AnimationController.h"
#include "render/AnimationStateSet.h"
#include "render/MeshRenderer.h"
#include "render/ModelParts.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/SpotLight.h"
#include "rules/GameConfig.h"
#include "services/Services.h"
#include "support/CapturingLogSink.h"
#include "support/RecordingScreens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lantern {

// How a test character is built.
struct CharacterDef {
    Vec3 position;
    // Fan parameter of its cone; 0 keeps a test free of catches it did not ask for.
    int rayNumber = 0;
    LayerMask coneMask = LayerMask::Of({0, 6});
    // [Units: degrees]
    float spotAngle = 60;
    // [Units: world units]
    float range = 6;
    // [Units: m/s] the computer character's agent speed.
    float speed = 3.5f;
    bool withCage = true;
    // The normal body as the kit draws it: a skinned mesh and an eye, hidden and shown together.
    bool bodyInParts = true;
};

// The smallest level a match rule shows on: a walkable floor tagged "Ground", characters built
// in code from the same parts the kit's characters have (bodies, cage, cone with spot light,
// a solid capsule and a touch volume), a clock label and the match controller, on a TestWorld. Once the
// controller is added, every screen request is recorded, not shown.
class MatchScene {
public:
    explicit MatchScene(uint32_t seed = 1) : world({.seed = seed}, sink), engine(world.World()) {
        anims = std::make_shared<AnimationStateSet>();
        anims->name = "test";
        for (const char* state :
             {"Idle", "Run", "Seek", "Win 1", "Win 2", "Win 3", "Win 4", "Lose 1", "Lose 2"}) {
            anims->states.push_back({state, nullptr});
        }
    }

    // [Units: world units] a floor `sizeX` x `sizeZ` with its top at height 0 around `center`.
    WorldObject* AddGround(float sizeX, float sizeZ, Vec3 center = {}) {
        WorldObject* ground = engine.CreateObject("Ground");
        ground->SetTag("Ground");
        ground->GetTransform().SetPosition({center.x, -0.5f, center.z});
        ground->GetTransform().SetLocalScale({sizeX, 1, sizeZ});
        ground->AddComponent<BoxCollider>();
        ground->AddComponent<NavSurface>();
        return ground;
    }

    // A solid box on layer 0 that blocks sight and walking.
    WorldObject* AddWall(Vec3 center, Vec3 size) {
        WorldObject* wall = engine.CreateObject("Wall");
        wall->GetTransform().SetPosition(center);
        wall->AddComponent<BoxCollider>()->size = size;
        auto* surface = wall->AddComponent<NavSurface>();
        surface->kind = NavSurfaceKind::Obstacle;
        surface->size = size;
        return wall;
    }

    template <class T> T* AddCharacter(const std::string& name, CharacterDef def = {}) {
        std::unique_ptr<WorldObject> root = engine.CreateDormantObject(name);
        root->GetTransform().SetPosition(def.position);
        auto* capsule = root->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1;
        capsule->center = {0, 0.5f, 0};
        auto* touch = root->AddComponent<SphereCollider>();
        touch->isTrigger = true;
        touch->radius = 0.45f;
        touch->center = {0, 0.5f, 0};
        if constexpr (std::is_base_of_v<EnemyControls, T>) {
            auto* agent = root->AddComponent<NavAgent>();
            agent->radius = 0.3f;
            agent->height = 1;
            agent->speed = def.speed;
            agent->angularSpeed = 720;
        }
        T* character = root->template AddComponent<T>();
        character->normalModel = Body(*root, "NormalModel", true, def.bodyInParts);
        character->grubbleModel = Body(*root, "GrubbleModel", false, false);
        if (def.withCage) {
            WorldObject* cage = root->CreateDormantChild("Cage");
            cage->SetActive(false);
            character->cage = cage;
        }
        WorldObject* cone = root->CreateDormantChild("RedZone");
        cone->GetTransform().SetLocalPosition({0, 0.8f, 0});
        cone->SetActive(false);
        auto* light = cone->AddComponent<SpotLight>();
        light->spotAngle = def.spotAngle;
        light->range = def.range;
        auto* redZone = cone->AddComponent<RedZone>();
        redZone->rayNumber = def.rayNumber;
        redZone->mask = def.coneMask;
        character->redZone = redZone;
        engine.Adopt(std::move(root));
        return character;
    }

    PlayerControls* AddPlayer(CharacterDef def = {}) {
        PlayerControls* player = AddCharacter<PlayerControls>("Player", def);
        player->Object().SetTag("Player");
        return player;
    }

    // The clock label the controller finds when preparation starts.
    TimerCountdown* AddClock(TimerCountdown::CountDownType type = TimerCountdown::CountDownType::Minutes) {
        WorldObject* clock = engine.CreateObject("Clock");
        clock->AddComponent<TextLabel>();
        auto* countdown = clock->AddComponent<TimerCountdown>();
        countdown->countDownType = type;
        return countdown;
    }

    std::string ClockText() const {
        auto* countdown = engine.FindFirst<TimerCountdown>();
        auto* label = countdown != nullptr ? countdown->GetComponent<TextLabel>() : nullptr;
        return label != nullptr ? label->text : "";
    }

    GameManager* AddManager(PlayerControls* player, const std::vector<EnemyControls*>& enemies) {
        std::unique_ptr<WorldObject> root = engine.CreateDormantObject("GameManager");
        auto* manager = root->AddComponent<GameManager>();
        manager->player = player;
        for (EnemyControls* enemy : enemies) {
            manager->enemies.push_back(enemy);
        }
        if (!screensStandIn.has_value()) {
            screensStandIn.emplace(recorder);
        }
        countWatch = manager->OnChangeCatchNumber.Subscribe([this](int count) { counts.push_back(count); });
        engine.Adopt(std::move(root));
        return manager;
    }

    // Calls the start action of the last boost offer the controller opened, as the offer does
    // when it closes.
    void CloseBoostOffer() {
        for (auto it = screens.rbegin(); it != screens.rend(); ++it) {
            if (it->name == "Boost") {
                std::any_cast<std::function<void()>>(it->params.at(1))();
                return;
            }
        }
        ADD_FAILURE() << "no boost offer was opened";
    }

    void Frames(int count = 1) { world.Frame(count); }
    // [Units: s]
    void Seconds(float seconds) { world.Seconds(seconds); }
    ScriptedInput& Keys() { return *engine.GetSystem<Input>()->Scripted(); }

    CapturingLogSink sink;
    TestWorld world;
    Engine& engine;
    FrameRunner& runner = world.Runner();
    std::shared_ptr<AnimationStateSet> anims;
    RecordingScreens recorder;
    std::vector<ScreenRequest>& screens = recorder.opened;
    std::optional<ServiceStandIn<ScreenService>> screensStandIn;
    std::vector<int> counts;
    Subscription countWatch;

private:
    WorldObject* Body(WorldObject& root, const std::string& name, bool active, bool inParts) {
        WorldObject* body = root.CreateDormantChild(name);
        body->SetActive(active);
        body->AddComponent<AnimationController>()->states = anims;
        body->CreateDormantChild("Mesh")->AddComponent<SkinnedMeshRenderer>();
        if (inParts) {
            body->AddComponent<ModelParts>();
            body->CreateDormantChild("Eye")->AddComponent<MeshRenderer>();
        }
        return body;
    }
};

} // namespace lantern
