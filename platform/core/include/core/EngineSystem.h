#pragma once

namespace lantern {

class Engine;

// Where a system's calls fall in each frame. The engine calls its systems phase by phase in
// this order (within a phase, in the order they were added), for every hook below: so what a
// system sees does not depend on the order in which facilities happen to be installed.
enum class FramePhase {
    Services,   // content reads, scene loads, preferences, adverts, links
    Input,      // devices read into keys, pointers and touches
    Simulation, // physics, agents, tweens, sound
    Animation,  // animation clocks at the start; poses written at the end
    Cameras,    // the live virtual camera drives the real camera, after everything has moved
    Interface,  // pointer events to the interface; canvases laid out
    Drawing,    // the frame drawn, debug lines kept for it
};

// A facility that takes part in the frame (physics, agents, tweens, cameras, input, sound).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // The phase this system runs in; fixed for its life.
    virtual FramePhase Phase() const { return FramePhase::Simulation; }

    // Before anything of the frame.
    virtual void OnFrameBegin(Engine& engine) {}
    // Once per fixed step, after the components' physics steps.
    virtual void OnPhysicsStep(Engine& engine) {}
    // After the components' frame steps, routines and delayed calls.
    virtual void OnFrameEnd(Engine& engine) {}
    // Instead of every other call of a frame while the game is suspended (a full-screen advert,
    // the app in the background): no game time passes and no component steps, but the device
    // clock moved by `realSeconds` [Units: s, Limit: >= 0]. For what must go on over a stopped
    // game: the advert itself, its buttons, drawing it.
    virtual void OnSuspendedFrame(Engine& engine, float realSeconds) {}
    // When the game stops (true) or goes on again (false); between frames or inside one.
    virtual void OnSuspendedChanged(Engine& engine, bool suspended) {}
    // Just before the engine removes every object of the world (its destruction).
    virtual void OnShutdown(Engine& engine) {}
};

} // namespace lantern
