#pragma once

// Minimal stand-ins for classes that other folders own and that have not landed yet: the role
// layers, the character base and the player's coin count. Only the members the level's props
// use are here. This whole file goes once the real classes are in; nothing else declares these
// names.

#include "core/Component.h"

namespace lantern {

struct GameConfig {
    static int GetHiderLayer() { return 6; }
    static int GetSeekerLayer() { return 7; }
};

class CharacterControls : public Component {
public:
    virtual void DoubleSpeed() {}
};

class PlayerControls : public CharacterControls {
public:
    void GainCoin(int coinGain) { this->coinGain += coinGain; }
    int CoinGain() const { return coinGain; }

private:
    int coinGain = 0;
};

} // namespace lantern
