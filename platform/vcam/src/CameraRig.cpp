#include "vcam/CameraRig.h"

#include "core/Engine.h"

#include "core/TypeRegistry.h"
#include <vector>

namespace lantern {

namespace {

float SmoothInOut(float t) {
    return t * t * (3 - 2 * t);
}

// Among cameras that may be live: the highest priority, then the newest to be enabled or given it.
VirtualCamera* PickLive(const std::vector<VirtualCamera*>& cameras) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : cameras) {
        if (best == nullptr || camera->Priority() > best->Priority() ||
            (camera->Priority() == best->Priority() && camera->TieOrder() > best->TieOrder())) {
            best = camera;
        }
    }
    return best;
}

} // namespace

void CameraRig::OnFrameEnd(Engine& engine) {
    float seconds = engine.GetTime().UnscaledDeltaTime();
    // Cameras only decide what is drawn: where nothing draws, the live camera is still picked
    // and its changes told, but no shot follows its target and the real camera stays put.
    const bool drawn = engine.IsDrawn();
    // Shots that are not live keep following too, so a switch blends towards where they are now.
    for (VirtualCamera* shot : shots) {
        if (drawn) {
            shot->UpdatePose(seconds);
        }
    }
    VirtualCamera* next = PickLive(shots);
    Camera* camera = ViewCamera();
    // Compared by identity: a live camera that was removed reads as empty but still counts as a change.
    if (live.Id() != Ref<VirtualCamera>(next).Id()) {
        Ref<VirtualCamera> previous = live;
        live = next;
        if (next != nullptr) {
            StartBlend(camera);
        }
        OnLiveChanged.Raise(previous, live);
    }
    // Read again: a listener may have removed the shot it was told about.
    if (VirtualCamera* shown = live.Get(); drawn && camera != nullptr && shown != nullptr) {
        Drive(*camera, *shown, seconds);
    }
}

Camera* CameraRig::ViewCamera() const {
    if (Camera* chosen = chosenCamera.Get(); chosen != nullptr) {
        return chosen;
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void CameraRig::StartBlend(Camera* camera) {
    blending = camera != nullptr && hasShown && def.blendSeconds > 0;
    if (blending) {
        // From wherever the real camera is, which may be part-way through an earlier blend.
        blendFrom = PoseOf(*camera);
        blendElapsed = 0;
        blendJustStarted = true;
    }
}

void CameraRig::Drive(Camera& camera, const VirtualCamera& shot, float seconds) {
    hasShown = true;
    Pose target = PoseOf(shot);
    if (!blending) {
        Apply(camera, target);
        return;
    }
    // The frame in which the shot changed shows the old pose; the blend runs from the next.
    if (!blendJustStarted) {
        blendElapsed += seconds;
    }
    blendJustStarted = false;
    if (blendElapsed + Time::TOLERANCE >= def.blendSeconds) {
        blending = false;
        Apply(camera, target);
        return;
    }
    float share = SmoothInOut(static_cast<float>(blendElapsed / def.blendSeconds));
    Apply(camera, Pose{Lerp(blendFrom.position, target.position, share),
                       Slerp(blendFrom.rotation, target.rotation, share),
                       LerpFloat(blendFrom.fieldOfView, target.fieldOfView, share)});
}

CameraRig::Pose CameraRig::PoseOf(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    return Pose{transform.Position(), transform.Rotation(), camera.fieldOfView};
}

CameraRig::Pose CameraRig::PoseOf(const VirtualCamera& shot) {
    const Transform& transform = shot.GetTransform();
    return Pose{transform.Position(), transform.Rotation(), shot.fieldOfView};
}

void CameraRig::Apply(Camera& camera, const Pose& pose) {
    camera.GetTransform().SetPosition(pose.position);
    camera.GetTransform().SetRotation(pose.rotation);
    camera.fieldOfView = pose.fieldOfView;
}

CameraRig* InstallVcam(Engine& engine, VcamDef def) {
    if (CameraRig* existing = engine.GetSystem<CameraRig>(); existing != nullptr) {
        return existing;
    }
    TypeRegistry& types = engine.Types();
    types.Register<Camera>();
    VirtualCamera::Register(types);
    return engine.AddSystem(std::make_unique<CameraRig>(def));
}

} // namespace lantern
