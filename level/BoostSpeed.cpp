#include "level/BoostSpeed.h"

#include "characters/CharacterControls.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "level/TakePickup.h"
#include "physics/Collider.h"
#include "rules/GameConfig.h"

namespace lantern {

void BoostSpeed::OnStart() {
    StartPickupSpin(*this, rotateTarget, rotateTime);
}

void BoostSpeed::OnTriggerEnter(Collider& other) {
    if (isTaken || !GameConfig::IsRoleLayer(other.Object().Layer())) {
        return;
    }
    // An object on a role's layer that is no character cannot run faster; the pickup stays
    // for one that can.
    auto* character = other.Object().GetComponent<CharacterControls>();
    if (character == nullptr) {
        return;
    }
    isTaken = true;
    TakePickup(*this, speedTakeParticle);
    character->DoubleSpeed();
    GetEngine().Destroy(&Object(), REMOVE_DELAY);
}

void BoostSpeed::Describe(TypeBuilder<BoostSpeed>& type) {
    type.Name("BoostSpeed")
        .Field("rotateTarget", &BoostSpeed::rotateTarget)
        .Field("rotateTime", &BoostSpeed::rotateTime)
        .Field("speedTakeParticle", &BoostSpeed::speedTakeParticle)
        .State(&BoostSpeed::isTaken);
}

} // namespace lantern
