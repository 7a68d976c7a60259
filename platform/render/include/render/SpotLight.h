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
            .Field("range", &SpotLight::range);
    }

    Color color;
    // [Limit: >= 0]
    float intensity = 1;
    // [Units: degrees, Limit: 1 to 179] the full opening of the cone.
    float spotAngle = 30;
    // [Units: world units, Limit: >= 0] how far the light reaches.
    float range = 10;

protected:
    // Listed with the render system while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
