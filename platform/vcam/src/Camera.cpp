#include "vcam/Camera.h"

#include "core/Engine.h"
#include "vcam/CameraRig.h"

namespace lantern {

void Camera::OnEnable() {
    if (CameraRig* rig = GetEngine().GetSystem<CameraRig>(); rig != nullptr) {
        rig->Add(*this);
    } else {
        GetLog().Error(Object().PathInTree() + ": Camera: no camera rig; call InstallVcam");
    }
}

void Camera::OnDisable() {
    if (CameraRig* rig = GetEngine().GetSystem<CameraRig>(); rig != nullptr) {
        rig->Remove(*this);
    }
}

} // namespace lantern
