#include "characters/RedZone.h"

#include "characters/CharacterControls.h"
#include "core/DebugLines.h"
#include "core/Engine.h"
#include "physics/PhysicsWorld.h"
#include "render/SpotLight.h"
#include "rules/GameConfig.h"

namespace lantern {

void RedZone::OnCreate() {
    redZoneLight = GetComponent<SpotLight>();
}

void RedZone::InitRay(bool isBoosted) {
    if (!redZoneLight.IsValid()) {
        GetLog().Error("RedZone on '" + Object().PathInTree() +
                       "' has no spot light on its object: the cone has no shape and sees nothing");
        return;
    }
    if (isBoosted) {
        redZoneLight->range += GameConfig::BOOST_CONE_RANGE;
        redZoneLight->spotAngle += GameConfig::BOOST_CONE_ANGLE;
    }
    FindOwner();
    InstantiateRay();
    StartRoutine(CheckRedZoneSight());
}

void RedZone::FindOwner() {
    for (WorldObject* object = &Object(); object != nullptr; object = object->Parent()) {
        if (auto* character = object->GetComponent<CharacterControls>(); character != nullptr) {
            owner = character;
            return;
        }
    }
}

void RedZone::InstantiateRay() {
    if (rayNumber <= 0) {
        return;
    }
    float spacing = redZoneLight->spotAngle / static_cast<float>(2 * rayNumber);
    for (int i = 1 - rayNumber; i <= rayNumber - 1; ++i) {
        WorldObject* marker = GetEngine().CreateObject("Ray " + std::to_string(i), &Object());
        marker->GetTransform().SetLocalRotation(Quat::Identity());
        marker->GetTransform().RotateLocal(Vec3::Up(), spacing * static_cast<float>(i));
    }
}

Routine RedZone::CheckRedZoneSight() {
    while (true) {
        CastRays();
        co_await WaitSeconds(GameConfig::CONE_SIGHT_INTERVAL);
    }
}

void RedZone::CastRays() {
    PhysicsWorld* physics = GetEngine().GetSystem<PhysicsWorld>();
    if (physics == nullptr || !redZoneLight.IsValid()) {
        return;
    }
    DebugLines& lines = DebugLinesOf(GetEngine());
    Vec3 origin = GetTransform().Position();
    WorldObject& cone = Object();
    for (int i = 0; i < cone.ChildCount(); ++i) {
        Vec3 direction = cone.Child(i)->GetTransform().Forward().Normalized();
        float range = redZoneLight->range;
        RayHit hit;
        if (!physics->Raycast(origin, direction, range, mask, hit)) {
            lines.DrawLine(origin, origin + direction * range, Color::Green());
            continue;
        }
        lines.DrawLine(origin, hit.point, Color::Blue());
        CharacterControls* character = hit.object->GetComponent<CharacterControls>();
        if (character != nullptr && character != owner.Get()) {
            character->GetCaught();
        }
    }
}

void RedZone::Describe(TypeBuilder<RedZone>& type) {
    type.Name("RedZone")
        .Field("mask", &RedZone::mask)
        .Field("rayNumber", &RedZone::rayNumber)
        .State(&RedZone::redZoneLight)
        .State(&RedZone::owner);
}

} // namespace lantern
