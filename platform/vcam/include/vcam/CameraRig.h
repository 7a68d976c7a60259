#pragma once

#include "core/EngineSystem.h"
#include "core/Event.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "vcam/Camera.h"
#include "vcam/VirtualCamera.h"

#include <vector>

namespace lantern {

class Engine;

struct VcamDef {
    // [Units: s of unscaled time, Limit: >= 0] how long the real camera takes to move from one
    // live camera's shot to the next; 0 cuts.
    float blendSeconds = 0.5f;
};

// Picks the live virtual camera and makes the real camera show it. Runs at the end of each
// frame, after everything else has moved (its phase comes after simulation and animation),
// on unscaled time so that the shot still settles while the game is paused. Where nothing
// draws the world (Engine::IsDrawn), only the picking runs: no camera moves.
class CameraRig : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Cameras; }
    explicit CameraRig(VcamDef def = {}) : def(def) {}

    // The highest-priority enabled virtual camera on an active object, as of the last frame.
    Ref<VirtualCamera> LiveCamera() const { return live; }
    // The camera to drive; nullptr goes back to the first camera enabled on an active object.
    void SetCamera(Camera* camera) { chosenCamera = camera; }
    // The camera the world is seen through: the chosen one, else the first camera enabled on
    // an active object (in the order they were enabled); nullptr when there is none.
    Camera* ViewCamera() const;
    bool IsBlending() const { return blending; }
    // [Units: s, Limit: >= 0] takes effect from the next change of live camera.
    void SetBlendSeconds(float seconds) { def.blendSeconds = seconds > 0 ? seconds : 0; }

    // (previous, next) each time the live camera changes; either may be empty.
    Event<Ref<VirtualCamera>, Ref<VirtualCamera>> OnLiveChanged;

    void OnFrameEnd(Engine& engine) override;

    // Called by cameras as they are enabled and disabled; not for game code.
    void Add(Camera& camera) { cameras.push_back(&camera); }
    void Add(VirtualCamera& camera) { shots.push_back(&camera); }
    void Remove(const Camera& camera) { std::erase(cameras, &camera); }
    void Remove(const VirtualCamera& camera) { std::erase(shots, &camera); }

private:
    struct Pose {
        Vec3 position;
        Quat rotation;
        float fieldOfView = 60;
    };

    void StartBlend(Camera* camera);
    void Drive(Camera& camera, const VirtualCamera& shot, float seconds);
    static Pose PoseOf(const Camera& camera);
    static Pose PoseOf(const VirtualCamera& shot);
    static void Apply(Camera& camera, const Pose& pose);

    VcamDef def;
    // Enabled on active objects, in the order they were enabled.
    std::vector<Camera*> cameras;
    std::vector<VirtualCamera*> shots;
    Ref<VirtualCamera> live;
    Ref<Camera> chosenCamera;
    // The real camera has shown a shot before, so a change of shot blends instead of cutting.
    bool hasShown = false;
    bool blending = false;
    bool blendJustStarted = false;
    double blendElapsed = 0;
    Pose blendFrom;
};

// Registers the camera component types (content fields) and adds the rig (once; a second call
// returns the first rig).
CameraRig* InstallVcam(Engine& engine, VcamDef def = {});

} // namespace lantern
