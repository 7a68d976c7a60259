#include "level/Token.h"

#include "characters/PlayerControls.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "level/TakePickup.h"
#include "physics/Collider.h"

namespace lantern {

void Token::OnCreate() {
    StartPickupSpin(*this, RotateTarget, timeRotate);
}

void Token::OnTriggerEnter(Collider& other) {
    if (isCollected || !other.Object().CompareTag(playerTag)) {
        return;
    }
    // Something tagged as the player that is not a character has no coins to add to; the
    // coin stays for the real player.
    auto* player = other.Object().GetComponent<PlayerControls>();
    if (player == nullptr) {
        return;
    }
    isCollected = true;
    TakePickup(*this, tokenParticle);
    player->GainCoin(value);
    GetEngine().Destroy(&Object(), REMOVE_DELAY);
}

void Token::Describe(TypeBuilder<Token>& type) {
    type.Name("Token")
        .Field("tokenParticle", &Token::tokenParticle)
        .Field("playerTag", &Token::playerTag)
        .Field("RotateTarget", &Token::RotateTarget)
        .Field("timeRotate", &Token::timeRotate)
        .Field("value", &Token::value)
        .State(&Token::isCollected);
}

} // namespace lantern
