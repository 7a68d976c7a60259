#pragma once

#include "core/Component.h"
#include "core/LayerMask.h"

namespace lantern {

template <class T> class TypeBuilder;

class SpotLight;

// Sweeps its object left and right and casts a level fan of rays as wide as the spot light
// below it (which lights the floor ahead), drawing each ray: blue to what it hits, green when
// it hits nothing.
class DemoSweeper : public Component {
public:
    static void Describe(TypeBuilder<DemoSweeper>& type);
    // [Units: degrees] the sweep's half-width either side of the start heading.
    float sweepAngle = 50;
    // [Units: degrees / s]
    float sweepSpeed = 45;
    // The fan has 2 * rayNumber - 1 rays.
    int rayNumber = 5;
    LayerMask mask = LayerMask::All();

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    Routine Sight();
    void CastFan();

    Ref<SpotLight> light;
    float heading = 0;
    float direction = 1;
    float startYaw = 0;
};

} // namespace lantern
