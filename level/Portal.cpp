#include "level/Portal.h"

#include "audio/AudioSource.h"
#include "core/TypeRegistry.h"
#include "core/WorldObject.h"
#include "physics/Collider.h"
#include "rules/GameConfig.h"

#include <algorithm>

namespace lantern {

void Portal::OnCreate() {
    audioSource = GetComponent<AudioSource>();
}

void Portal::OnTriggerEnter(Collider& other) {
    WorldObject& character = other.Object();
    if (!GameConfig::IsRoleLayer(character.Layer()) || HasArrived(character)) {
        return;
    }
    if (character.CompareTag("Player") && audioSource.IsValid()) {
        audioSource->Play();
    }
    if (destination.IsValid()) {
        destination->Teleport(character);
    }
}

void Portal::OnTriggerExit(Collider& other) {
    std::erase(tempCharacters, Ref<WorldObject>(&other.Object()));
}

void Portal::Teleport(WorldObject& character) {
    tempCharacters.emplace_back(&character);
    Transform& placement = character.GetTransform();
    Vec3 pad = GetTransform().Position();
    placement.SetPosition({pad.x, placement.Position().y, pad.z});
}

bool Portal::HasArrived(const WorldObject& character) const {
    return std::any_of(tempCharacters.begin(), tempCharacters.end(),
                       [&character](const Ref<WorldObject>& arrived) { return arrived.Get() == &character; });
}

void Portal::Describe(TypeBuilder<Portal>& type) {
    type.Name("Portal")
        .Field("destination", &Portal::destination)
        .State(&Portal::audioSource)
        .State(&Portal::tempCharacters);
}

} // namespace lantern
