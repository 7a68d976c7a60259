#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"
#include "core/Math.h"

namespace lantern {

template <class T> class TypeBuilder;

// A speed pickup: it spins from just before its first frame, and the first character (hider
// or seeker) that enters its trigger volume takes it: a burst, the pickup hidden and sounding,
// the character's DoubleSpeed(), and the pickup removed 3 s later.
class BoostSpeed : public Component {
public:
    // [Units: degrees] rotation added per spin cycle, about the pickup's own axes.
    Vec3 rotateTarget;
    // [Units: s of scaled time, Limit: > 0] length of one spin cycle.
    float rotateTime = 2;
    // Burst effect spawned where the pickup is taken.
    TemplateRef speedTakeParticle;

    // [Units: s of scaled time] how long the taken pickup stays for its sound to play out.
    static constexpr float REMOVE_DELAY = 3;

    void OnTriggerEnter(Collider& other) override;
    bool IsTaken() const { return isTaken; }

    static void Describe(TypeBuilder<BoostSpeed>& type);

protected:
    void OnStart() override;

private:
    bool isTaken = false;
};

} // namespace lantern
