#pragma once

#include "core/Component.h"
#include "core/TypeRegistry.h"

namespace lantern {

// The camera that draws the world from its object's placement. The camera rig moves it; the
// renderer reads it.
class Camera : public Component {
public:
    static void Describe(TypeBuilder<Camera>& type) {
        type.Name("Camera")
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearPlane", &Camera::nearPlane)
            .Field("farPlane", &Camera::farPlane);
    }

    // [Units: degrees, Limit: 1..179] vertical field of view.
    float fieldOfView = 60;
    // [Units: m, Limit: > 0, < farPlane] nearest distance drawn.
    float nearPlane = 0.1f;
    // [Units: m, Limit: > nearPlane] farthest distance drawn.
    float farPlane = 500;

protected:
    // Listed with the camera rig while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
