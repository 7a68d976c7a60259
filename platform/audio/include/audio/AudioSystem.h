#pragma once

#include "audio/AudioBackend.h"
#include "core/EngineSystem.h"

#include <memory>

namespace lantern {

class Engine;

// The engine's sound service: owns the backend and hands it each frame's unscaled time, so
// sounds keep playing (and end) while the game is paused at time scale 0. While the engine is
// suspended (an advert, the app in the background) every sound is held where it is.
class AudioSystem : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Simulation; }
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    AudioBackend& Backend() { return *backend; }

    void OnFrameBegin(Engine& engine) override;
    void OnSuspendedChanged(Engine& engine, bool suspended) override { backend->SetPaused(suspended); }
    void OnShutdown(Engine& engine) override;

private:
    std::unique_ptr<AudioBackend> backend;
};

// Registers the sound components, the clip and mixer loaders (with the content library, when
// it is installed; install it first) and adds the audio system. nullptr: the null backend.
// A second call returns the system already installed.
AudioSystem* InstallAudio(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

} // namespace lantern
