#include "vcam/VirtualCamera.h"

#include "core/Engine.h"
#include "core/Transform.h"
#include "core/TypeRegistry.h"
#include "vcam/CameraRig.h"

#include <cmath>

namespace lantern {

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    type.Name("VirtualCamera")
        .Field("priority", &VirtualCamera::priority)
        .Field("follow", &VirtualCamera::follow)
        .Field("followOffset", &VirtualCamera::followOffset)
        .Field("followDamping", &VirtualCamera::followDamping)
        .Field("lookAt", &VirtualCamera::lookAt)
        .Field("lookAtDamping", &VirtualCamera::lookAtDamping)
        .Field("fieldOfView", &VirtualCamera::fieldOfView)
        .State(&VirtualCamera::tieOrder)
        .State(&VirtualCamera::posed);
}

namespace {

// One counter for the process: only the order matters, and every engine runs on the main thread.
uint64_t nextTieOrder = 0;

// The share of the remaining gap closed in `seconds` by a spring with time constant `damping`.
float DampingShare(float damping, float seconds, bool snap) {
    if (snap || damping <= 0) {
        return 1;
    }
    // With damping 0.5, a 0.5 second step closes 1 - 1/e, about 0.63 of the gap. Two half steps
    // leave the same remainder as one whole step, so frame rate hardly matters.
    return 1 - std::exp(-seconds / damping);
}

} // namespace

void VirtualCamera::SetPriority(int value) {
    priority = value;
    tieOrder = ++nextTieOrder;
}

void VirtualCamera::OnEnable() {
    tieOrder = ++nextTieOrder;
    posed = false;
    if (CameraRig* rig = GetEngine().GetSystem<CameraRig>(); rig != nullptr) {
        rig->Add(*this);
    } else {
        GetLog().Error(Object().PathInTree() + ": VirtualCamera: no camera rig; call InstallVcam");
    }
}

void VirtualCamera::OnDisable() {
    if (CameraRig* rig = GetEngine().GetSystem<CameraRig>(); rig != nullptr) {
        rig->Remove(*this);
    }
}

void VirtualCamera::UpdatePose(float seconds) {
    Transform& transform = GetTransform();
    bool snap = !posed;
    posed = true;
    if (WorldObject* target = follow.Get(); target != nullptr) {
        Vec3 goal = target->GetTransform().Position() + followOffset;
        float share = DampingShare(followDamping, seconds, snap);
        transform.SetPosition(share >= 1 ? goal : Lerp(transform.Position(), goal, share));
    }
    if (WorldObject* target = lookAt.Get(); target != nullptr) {
        // Measured after the move above, so the camera aims from its new position.
        Vec3 toTarget = target->GetTransform().Position() - transform.Position();
        // Closer than about 0.0001 units there is no usable direction, so the rotation stays.
        if (toTarget.LengthSquared() > 1e-8f) {
            Quat goal = Quat::LookRotation(toTarget);
            float share = DampingShare(lookAtDamping, seconds, snap);
            transform.SetRotation(share >= 1 ? goal : Slerp(transform.Rotation(), goal, share));
        }
    }
}

void VirtualCamera::Register(TypeRegistry& types) {
    types.Register<VirtualCamera>();
}

} // namespace lantern
