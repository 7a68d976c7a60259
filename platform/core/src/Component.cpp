#include "core/Component.h"

#include "core/Engine.h"
#include "core/WorldObject.h"

namespace lantern {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

Engine& Component::GetEngine() const {
    return owner->GetEngine();
}

Time& Component::GetTime() const {
    return GetEngine().GetTime();
}

Random& Component::GetRandom() const {
    return GetEngine().GetRandom();
}

Log& Component::GetLog() const {
    return GetEngine().GetLog();
}

void Component::SetEnabled(bool enable) {
    if (enabled == enable) {
        return;
    }
    enabled = enable;
    // In a stored tree just the flag changes; the engine reads it when the tree is adopted.
    if (owner != nullptr && !owner->IsDormant()) {
        GetEngine().OnComponentEnabledChanged(*this);
    }
}

void Component::WatchObject(bool watch) {
    if (watch == watchingObject || owner == nullptr) {
        return;
    }
    watchingObject = watch;
    owner->CountWatchers(watch ? 1 : -1);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInWorld();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The object's activity is tested, not the enabled flag, so a disabled component on an active
    // object can start a routine. A refusal returns an empty handle.
    if (owner == nullptr || !owner->ActiveInWorld() || removed) {
        if (owner != nullptr) {
            GetLog().Error("Routine not started: object '" + owner->Name() + "' is inactive");
        }
        return RoutineHandle();
    }
    return GetEngine().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAllOwnedBy(this);
}

void Component::Invoke(std::string_view name, float delaySeconds) {
    GetEngine().Invoke(*this, name, delaySeconds);
}

void Component::CancelInvoke(std::string_view name) {
    GetEngine().CancelInvoke(*this, name);
}

bool Component::IsInvoking(std::string_view name) const {
    return GetEngine().IsInvoking(*this, name);
}

} // namespace lantern
