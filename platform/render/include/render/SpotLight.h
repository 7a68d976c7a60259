#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/TypeRegistry.h"

namespace lantern {

// A cone of light from its object's position along its forward direction.
class SpotLight : public Component {
public:
    static void Describe(TypeBuilder<SpotLight>& type) {
        type.Name("SpotLight")
            .Field("color", &SpotLight::color)
            .Field("intensity", &SpotLight::intensity)
            .Field("spotAngle", &SpotLight::spotAngle)
            .Field("range", &SpotLight::range)
            .Field("groundFanOpacity", &SpotLight::groundFanOpacity)
            .Field("groundFanDrop", &SpotLight::groundFanDrop);
    }

    Color color;
    // [Limit: >= 0]
    float intensity = 1;
    // [Units: degrees, Limit: 1 to 179] the full opening of the cone.
    float spotAngle = 30;
    // [Units: world units, Limit: >= 0] how far the light reaches.
    float range = 10;
    // [Limit: 0 to 1] a light that lies flat (a character's line of sight) grazes the floor and
    // lights little of it, so it may also lay its cone on the ground as a flat fan of its colour,
    // as wide as its spot angle and as long as its range, evenly this opaque, with a band along
    // its rim twice as opaque that shows its reach; 0 draws no fan.
    float groundFanOpacity = 0;
    // [Units: world units, Limit: >= 0] how far below the light the fan lies.
    float groundFanDrop = 0;

protected:
    // Listed with the render system while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
