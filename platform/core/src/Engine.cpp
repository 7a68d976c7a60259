#include "core/Engine.h"

#include <algorithm>

namespace lantern {

Engine::Engine(EngineDef def) : random(def.seed) {
    if (def.logSink != nullptr) {
        log.SetSink(def.logSink);
    }
}

Engine::~Engine() {
    shuttingDown = true;
    PutSystemsInPhaseOrder();
    for (auto& system : systems) {
        system->OnShutdown(*this);
    }
    RemoveSceneObjects();
    for (auto& root : roots) {
        root->keepAlive = false;
    }
    RemoveSceneObjects();
    ProcessRemovals();
    // Whatever removal callbacks created goes without callbacks: the world is ending.
    roots.clear();
    systems.clear();
    systemLookups.clear();
}

void Engine::RunStarts() {
    // Starting may add components (and so more starts); loop over a moving list.
    while (!startQueue.empty()) {
        std::vector<Ref<Component>> queue = std::move(startQueue);
        startQueue.clear();
        for (const Ref<Component>& handle : queue) {
            Component* component = handle.Get();
            if (component == nullptr || component->removed || component->started) {
                continue;
            }
            // Dropping the entry loses nothing, because EnableComponent queues a component again
            // as long as it has not started.
            if (!component->IsActiveAndEnabled()) {
                // Started later, when it is enabled again.
                continue;
            }
            // Both flags are set before OnStart, so a component that disables itself there ends up
            // not stepping.
            component->started = true;
            component->stepping = component->enabledNotified;
            component->OnStart();
        }
    }
}

void Engine::RunPhysicsStep() {
    time.SetInPhysicsStep(true);
    size_t count = frameList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = frameList[i];
        if (component != nullptr && component->stepping && component->takesPhysicsSteps) {
            component->OnPhysicsStep();
            UnlistIfIdle(*component);
        }
    }
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnPhysicsStep(*this);
    }
    time.SetInPhysicsStep(false);
    RunStarts();
}

void Engine::RunFrameSteps() {
    size_t count = frameList.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = frameList[i];
        if (component != nullptr && component->stepping && component->takesFrames) {
            component->OnFrame();
            UnlistIfIdle(*component);
        }
    }
}

void Engine::SetSuspended(SuspendReason reason, bool suspended) {
    bool wasSuspended = IsSuspended();
    if (suspended) {
        suspendReasons |= ReasonBit(reason);
    } else {
        suspendReasons &= ~ReasonBit(reason);
    }
    if (wasSuspended == IsSuspended()) {
        return;
    }
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnSuspendedChanged(*this, IsSuspended());
    }
}

void Engine::PutSystemsInPhaseOrder() {
    if (systemsInPhaseOrder) {
        return;
    }
    std::stable_sort(systems.begin(), systems.end(),
                     [](const std::unique_ptr<EngineSystem>& a, const std::unique_ptr<EngineSystem>& b) {
                         return a->Phase() < b->Phase();
                     });
    systemsInPhaseOrder = true;
    systemLookups.clear();
}

void Engine::Tick(float unscaledSeconds) {
    PutSystemsInPhaseOrder();
    if (IsSuspended()) {
        // The device clock moved, the game's did not: nothing of it may notice the pause.
        float realSeconds = std::max(0.0f, unscaledSeconds);
        for (size_t i = 0; i < systems.size(); ++i) {
            systems[i]->OnSuspendedFrame(*this, realSeconds);
        }
        ProcessRemovals();
        return;
    }
    int steps = time.Advance(unscaledSeconds);
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnFrameBegin(*this);
    }
    RunStarts();
    for (int step = 0; step < steps; ++step) {
        RunPhysicsStep();
    }
    RunStarts();
    RunFrameSteps();
    routines.ResumeDue();
    RunDelayedCalls();
    RunDelayedRemovals();
    for (size_t i = 0; i < systems.size(); ++i) {
        systems[i]->OnFrameEnd(*this);
    }
    ProcessRemovals();
    // Swapped with a list kept between frames, so that a steady frame allocates nothing;
    // actions asked for while these run wait for the next frame's end.
    runningActions.swap(endOfFrameActions);
    for (auto& action : runningActions) {
        action();
    }
    runningActions.clear();
    ProcessRemovals();
    CompactFrameList();
}

} // namespace lantern
