#pragma once

#include "core/Ref.h"
#include "core/Routine.h"

#include <string>
#include <string_view>

namespace lantern {

class Collider;
class Engine;
class WorldObject;
class Log;
class Random;
class Time;
class Transform;

// The base of every behaviour attached to an object. Its lifecycle, in order:
//   OnCreate   once, when the object is first active in the hierarchy (for a created tree,
//              after the whole tree exists and its fields are set; for a loaded scene, after
//              every object of the scene is in the world, so look-ups find later ones too);
//   OnEnable   each time it becomes active and enabled;
//   OnStart    once, just before its first OnFrame;
//   OnFrame    every frame while active and enabled, also at time scale 0;
//   OnPhysicsStep   every fixed step of scaled time (none at time scale 0);
//   OnTriggerEnter / OnTriggerExit   inside the physics step;
//   OnDisable  when it stops being active and enabled;
//   OnDestroy  once, when it is removed (only if OnCreate ran).
// While the engine is suspended (a full-screen advert, the app in the background) none of the
// per-frame callbacks run and no time passes: to the component the pause never happened.
class Component : public Entity {
public:
    Component() = default;
    ~Component() override = default;

    WorldObject& Object() const { return *owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    Time& GetTime() const;
    Random& GetRandom() const;
    Log& GetLog() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool enable);
    bool IsActiveAndEnabled() const;
    bool IsCreated() const { return created; }

    template <class T> T* GetComponent() const;

    // Runs the routine's first step inside this call. Deactivating or removing this
    // component's object ends it. Starting one on an inactive object logs an error and
    // returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // [Units: s of scaled time, Limit: >= 0] calls the operation registered under `name`
    // for this component's type (the most derived override) after the delay.
    void Invoke(std::string_view name, float delaySeconds);
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;

    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

protected:
    // Asks to be told of every change of the object's world placement or layer (WatchObject),
    // so that a component that mirrors them elsewhere (a collider in the physics world) need
    // not compare them every step. OnObjectMoved: the object's own position, rotation or scale
    // or any parent's changed, or it moved to another parent. OnObjectLayerChanged: its layer
    // was set. Both are called inside the change, before its caller goes on: note what
    // changed, but change nothing of the world. Removal ends the watch.
    void WatchObject(bool watch);
    virtual void OnObjectMoved() {}
    virtual void OnObjectLayerChanged() {}

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    // The base versions do nothing, and say so: a component that does not override them is
    // left out of the per-frame and per-step passes after its first call, which saves a call
    // per step on each of the many components that never use them.
    virtual void OnFrame() { takesFrames = false; }
    virtual void OnPhysicsStep() { takesPhysicsSteps = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class WorldObject;

    WorldObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool enabledNotified = false;
    // Started and active and enabled: takes frame and physics steps. Kept here so that the
    // per-frame pass reads one flag instead of following every component to its object.
    bool stepping = false;
    bool takesFrames = true;
    bool takesPhysicsSteps = true;
    bool removed = false;
    bool watchingObject = false;
    // Position in the engine's per-frame list, or -1 when not listed.
    int frameSlot = -1;
};

} // namespace lantern
