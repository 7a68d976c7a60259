#pragma once

namespace lantern {

class Engine;

// A facility that takes part in the frame (physics, agents, tweens, cameras, input, sound).
// Systems run in the order they were added to the engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // Before anything of the frame: read input, dispatch pointer events.
    virtual void OnFrameBegin(Engine& engine) {}
    // Once per fixed step, after the components' physics steps.
    virtual void OnPhysicsStep(Engine& engine) {}
    // After the components' frame steps, routines and delayed calls.
    virtual void OnFrameEnd(Engine& engine) {}
    // Just before the engine removes every object of the world (its destruction).
    virtual void OnShutdown(Engine& engine) {}
};

} // namespace lantern
