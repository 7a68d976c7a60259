#include "characters/PlayerControls.h"

#include "characters/RedZone.h"

namespace lantern {

void PlayerControls::OnCreate() {
    rb = GetComponent<Body>();
}

void PlayerControls::OnStart() {
    coinGain = 0;
}

void PlayerControls::OnFrame() {
    CharacterControls::OnFrame();
    if (!isAbleToRun || !isGamePlaying) {
        return;
    }
    // The stick at rest: stand, and stop whatever pushed the body in the last step.
    PlayIdleAnimation();
    if (rb.IsValid()) {
        rb->PutToRest();
    }
}

void PlayerControls::GainCoin(int coinGainValue) {
    coinGain += coinGainValue;
}

void PlayerControls::InitRedZone() {
    if (RedZone* cone = GetCharacterRedZone(); cone != nullptr) {
        cone->InitRay(isBoostRedZone);
    }
}

void PlayerControls::Describe(TypeBuilder<PlayerControls>& type) {
    type.Name("PlayerControls")
        .Base<CharacterControls>()
        .State(&PlayerControls::rb)
        .State(&PlayerControls::coinGain)
        .State(&PlayerControls::isBoostRedZone);
}

} // namespace lantern
