#include "level/Door.h"

#include "audio/AudioSource.h"
#include "core/TypeRegistry.h"
#include "core/WorldObject.h"
#include "physics/Collider.h"
#include "render/ClipPlayer.h"
#include "rules/GameConfig.h"

namespace lantern {

void Door::OnCreate() {
    audioSource = GetComponent<AudioSource>();
}

void Door::OnTriggerEnter(Collider& other) {
    if (IsAnimPlaying()) {
        return;
    }
    if (!GameConfig::IsRoleLayer(other.Object().Layer())) {
        return;
    }
    if (audioSource.IsValid()) {
        audioSource->PlayOneShot(doorSound);
    }
    DoorOpen();
}

void Door::DoorOpen() {
    if (leftDoor.IsValid()) {
        leftDoor->Play(isLeft ? openLeftAnim : openRightAnim);
    }
    if (rightDoor.IsValid()) {
        rightDoor->Play(isLeft ? openRightAnim : openLeftAnim);
    }
}

bool Door::IsAnimPlaying() const {
    return leftDoor.IsValid() && leftDoor->IsPlaying();
}

void Door::Describe(TypeBuilder<Door>& type) {
    type.Name("Door")
        .Field("isLeft", &Door::isLeft)
        .Field("openLeftAnim", &Door::openLeftAnim)
        .Field("openRightAnim", &Door::openRightAnim)
        .Field("leftDoor", &Door::leftDoor)
        .Field("rightDoor", &Door::rightDoor)
        .Field("doorSound", &Door::doorSound)
        .State(&Door::audioSource);
}

} // namespace lantern
