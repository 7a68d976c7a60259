#pragma once

#include "audio/AudioSource.h"
#include "characters/PlayerColorManager.h"
#include "data/DynamicDataController.h"
#include "data/StaticDataController.h"
#include "interface/Canvas.h"
#include "interface/FloatingJoystick.h"
#include "interface/UiRect.h"
#include "physics/Body.h"
#include "render/ParticleEffect.h"
#include "support/MatchScene.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

// The pieces of a level the player's character reaches: the joystick widget on an interface
// canvas, the "Tutorial" hint, saved progress over three levels and the skin catalogue (no
// screen manager: the scene's recording stand-in keeps the screen requests), and a player with its body,
// footsteps, dust puff and skins, built in the order a scene file may hold them (the player before the match
// controller), then the match controller with `enemyCount` standing computer characters.
class PlayerLevel {
public:
    // [Units: canvas px] the stick's range: half of its 100 px background.
    static constexpr float STICK_RANGE = 50;

    explicit PlayerLevel(int enemyCount = 3, uint32_t seed = 1) : scene(seed) {
        scene.AddGround(60, 60);
        WorldObject* canvasObject = scene.engine.CreateObject("Canvas");
        canvasObject->AddComponent<Canvas>()->scaling = CanvasScaling::FixedPixels;
        canvasObject->AddComponent<UiRect>();
        WorldObject* area = scene.engine.CreateObject("Joystick", canvasObject);
        area->AddComponent<UiRect>()->SetStretchAll();
        WorldObject* background = scene.engine.CreateObject("Background", area);
        auto* backgroundRect = background->AddComponent<UiRect>();
        backgroundRect->sizeDelta = {100, 100};
        joystick = area->AddComponent<FloatingJoystick>();
        joystick->background = backgroundRect;
        tutorial = scene.engine.CreateObject("Hint");
        tutorial->SetTag("Tutorial");
        std::unique_ptr<WorldObject> services = scene.engine.CreateDormantObject("Services");
        catalogue = services->AddComponent<StaticDataController>();
        progress = services->AddComponent<DynamicDataController>();
        progress->totalLevel = 3;
        progress->LevelDatas = std::make_shared<LevelDatas>();
        progress->LevelDatas->datas.resize(3);
        scene.engine.Adopt(std::move(services));

        player = scene.AddPlayer({.position = {0, 0, 0}});
        body = player->Object().AddComponent<Body>();
        body->locks = BodyLocks::PositionY | BodyLocks::RotationX | BodyLocks::RotationZ;
        body->useGravity = false;
        footsteps = player->Object().AddComponent<AudioSource>();
        footsteps->clip = Clip("Steps", 0.5f);
        footsteps->loop = true;
        player->movementAudio = footsteps;
        dust = scene.engine.CreateObject("Dust", &player->Object())->AddComponent<ParticleEffect>();
        player->dustParticle = dust;
        player->winSound = Clip("Win", 1);
        player->loseSound = Clip("Lose", 1);

        std::vector<EnemyControls*> list;
        for (int i = 0; i < enemyCount; ++i) {
            list.push_back(scene.AddCharacter<EnemyControls>(
                "Enemy " + std::to_string(i), {.position = {-8.0f + 4.0f * i, 0, 15}, .speed = 0}));
        }
        enemies = list;
        scene.AddClock();
        manager = scene.AddManager(player, enemies);
        scene.Frames(1);
    }

    void Start(GameManager::GameType role) {
        role == GameManager::GameType::Seek ? manager->ChooseSeek() : manager->ChooseHide();
        scene.CloseBoostOffer();
    }

    // Holds the stick at `direction` (its length at most 1), as a finger would.
    void Stick(Vec2 direction) {
        const Vec2 centre{500, 500};
        joystick->OnPointerDown(PointerEvent::At(0, centre));
        joystick->OnDrag(PointerEvent::At(0, centre + direction * STICK_RANGE));
    }
    void Release() { joystick->OnPointerUp(PointerEvent::At(0, {500, 500})); }

    // Waits for the catalogue's load, then puts these skins in its place.
    void UseCatalogue(std::shared_ptr<SkinDatabase> skins) {
        while (!catalogue->IsLoadData) {
            scene.Frames(1);
        }
        catalogue->SkinDatabase = std::move(skins);
    }

    // The screens the match opened, by name.
    std::vector<std::string> Screens() const {
        std::vector<std::string> names;
        for (const ScreenRequest& request : scene.screens) {
            names.push_back(request.name);
        }
        return names;
    }

    Vec3 Position() const { return player->GetTransform().Position(); }
    std::string State() const {
        auto* animator = player->Object().FindComponentInTree<AnimationController>();
        return animator != nullptr ? animator->CurrentState() : "";
    }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->lengthSeconds = seconds;
        clip->channels = 1;
        clip->frequency = 22050;
        return clip;
    }

    MatchScene scene;
    FloatingJoystick* joystick = nullptr;
    WorldObject* tutorial = nullptr;
    StaticDataController* catalogue = nullptr;
    DynamicDataController* progress = nullptr;
    PlayerControls* player = nullptr;
    Body* body = nullptr;
    AudioSource* footsteps = nullptr;
    ParticleEffect* dust = nullptr;
    std::vector<EnemyControls*> enemies;
    GameManager* manager = nullptr;
};

} // namespace lantern
