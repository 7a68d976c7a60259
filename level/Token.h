#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"
#include "core/Math.h"

#include <cstdint>
#include <string>

namespace lantern {

template <class T> class TypeBuilder;

// A coin (or big coin) that only the player collects: it spins from its creation, and the
// first time the player's character enters its trigger volume it bursts, hides, sounds, adds
// `value` to the player's coins of this match and is removed 3 s later. Computer characters
// run over it without effect.
class Token : public Component {
public:
    // Burst effect spawned where the coin is collected.
    TemplateRef tokenParticle;
    // Tag of the object that may collect the coin.
    std::string playerTag = "Player";
    // [Units: degrees] rotation added per spin cycle, about the coin's own axes.
    Vec3 RotateTarget;
    // [Units: s of scaled time, Limit: > 0] length of one spin cycle.
    float timeRotate = 2;
    // Coins credited to the player's match total.
    int32_t value = 1;

    // [Units: s of scaled time] how long the collected coin stays for its sound to play out.
    static constexpr float REMOVE_DELAY = 3;

    void OnTriggerEnter(Collider& other) override;
    bool IsCollected() const { return isCollected; }

    static void Describe(TypeBuilder<Token>& type);

protected:
    void OnCreate() override;

private:
    // Set at the first collection, so that any further report in the same step (a second
    // volume of the player, or a report the physics sends although the trigger is off by then)
    // credits nothing more.
    bool isCollected = false;
};

} // namespace lantern
