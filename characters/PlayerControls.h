#pragma once

#include "characters/CharacterControls.h"
#include "physics/Body.h"

namespace lantern {

// The human player's character. For now it stands where the level puts it, as with the stick
// let go: it takes its role, its cone and the end of the match like any character, and counts
// the coins it earns; the joystick movement, boosts, sounds and result screens come with the
// player's own rules.
class PlayerControls : public CharacterControls {
public:
    // Adds to the coins earned in this match; no bound and no check of the phase.
    void GainCoin(int coinGain);
    int CoinGain() const { return coinGain; }
    // Takes effect when the player's cone starts, 5 s after the role start.
    void BoostRedZone() { isBoostRedZone = true; }

    static void Describe(TypeBuilder<PlayerControls>& type);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void EndDoubleSpeed() override {}
    void InitRedZone() override;

private:
    Ref<Body> rb;
    int coinGain = 0;
    bool isBoostRedZone = false;
};

} // namespace lantern
