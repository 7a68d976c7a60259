#include "GlSceneCamera.h"

#include "core/Engine.h"
#include "vcam/Camera.h"
#include "vcam/CameraRig.h"

#include <algorithm>

namespace lantern {

namespace {

constexpr Vec3 DEFAULT_EYE{0, 10, -10};
constexpr float DEFAULT_FIELD_OF_VIEW = 60;
constexpr float DEFAULT_NEAR = 0.1f;
constexpr float DEFAULT_FAR = 500;

} // namespace

GlSceneCamera FindSceneCamera(const Engine& engine, float aspect) {
    GlSceneCamera view;
    float fieldOfView = DEFAULT_FIELD_OF_VIEW;
    float nearPlane = DEFAULT_NEAR;
    float farPlane = DEFAULT_FAR;
    Quat rotation = Quat::LookRotation(Vec3::Zero() - DEFAULT_EYE);
    view.eye = DEFAULT_EYE;
    const CameraRig* rig = engine.GetSystem<CameraRig>();
    if (const Camera* camera = rig != nullptr ? rig->ViewCamera() : nullptr; camera != nullptr) {
        const Transform& transform = camera->GetTransform();
        view.eye = transform.Position();
        rotation = transform.Rotation();
        fieldOfView = std::clamp(camera->fieldOfView, 1.0f, 179.0f);
        // Planes out of order would turn the depth range inside out; keep them usable.
        nearPlane = std::max(camera->nearPlane, 0.001f);
        farPlane = std::max(camera->farPlane, nearPlane * 2);
    }
    view.right = rotation * Vec3::Right();
    view.up = rotation * Vec3::Up();
    view.forward = rotation * Vec3::Forward();
    view.viewProjection =
        PerspectiveMatrix(fieldOfView, aspect, nearPlane, farPlane) * ViewMatrix(view.eye, rotation);
    return view;
}

} // namespace lantern
