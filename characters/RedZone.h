#pragma once

#include "core/Component.h"
#include "core/LayerMask.h"
#include "core/Ref.h"
#include "core/Routine.h"
#include "core/TypeRegistry.h"
#include "render/SpotLight.h"

namespace lantern {

class CharacterControls;

// The seeker's cone of vision. The spot light on the same object is both what the player sees
// and what the rays test: its spot angle spreads a horizontal fan of 2N - 1 rays (built once,
// as child objects whose forward directions are the rays) and its range is their length. Every
// 0.05 s of scaled time each ray reports the character it reaches first as caught; anything on
// a masked layer shields what lies behind it on that ray.
class RedZone : public Component {
public:
    // The layers that the rays test; a ray stops at the first object on one of them.
    LayerMask mask;
    // N: the fan has 2N - 1 rays; none when N <= 0.
    int rayNumber = 0;

    // Once per match, on the character that starts seeking, with its cone object active. A
    // boosted cone reaches 0.5 further and opens 20 degrees wider, for the object's life, and
    // spreads the same number of rays over the wider angle.
    void InitRay(bool isBoosted);
    // The spot light that shapes the cone; empty before the object was first active.
    SpotLight* GetRedZoneLight() const { return redZoneLight.Get(); }

    static void Describe(TypeBuilder<RedZone>& type);

protected:
    void OnCreate() override;

private:
    void InstantiateRay();
    Routine CheckRedZoneSight();
    void CastRays();
    void FindOwner();

    Ref<SpotLight> redZoneLight;
    // The character carrying this cone: a cone never catches its own character, whatever the
    // mask says, since a character's own volumes can lie across its rays.
    Ref<CharacterControls> owner;
};

} // namespace lantern
