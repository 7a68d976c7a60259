#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/TypeRegistry.h"

namespace lantern {

// Light from far away along its object's forward direction: the sun of a level.
class DirectionalLight : public Component {
public:
    static void Describe(TypeBuilder<DirectionalLight>& type) {
        type.Name("DirectionalLight")
            .Field("color", &DirectionalLight::color)
            .Field("intensity", &DirectionalLight::intensity);
    }

    Color color;
    // [Limit: >= 0]
    float intensity = 1;

protected:
    // Listed with the render system while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
