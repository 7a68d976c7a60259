#pragma once

#include "audio/AudioBackend.h"
#include "core/EngineSystem.h"
#include "core/Ref.h"

#include <memory>
#include <vector>

namespace lantern {

class AudioSource;
class Engine;

// The engine's sound service: owns the backend and hands it each frame's unscaled time, so
// sounds keep playing (and end) while the game is paused at time scale 0. While the engine is
// suspended (an advert, the app in the background) every sound is held where it is. At the end
// of each frame the sources that sound follow their mixer; silent ones cost nothing.
class AudioSystem : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Simulation; }
    explicit AudioSystem(std::unique_ptr<AudioBackend> backend);

    AudioBackend& Backend() { return *backend; }

    // Called by a source that started a sound; not for game code.
    void ListSounding(AudioSource& source);

    void OnFrameBegin(Engine& engine) override;
    void OnFrameEnd(Engine& engine) override;
    void OnSuspendedChanged(Engine& engine, bool suspended) override { backend->SetPaused(suspended); }
    void OnShutdown(Engine& engine) override;

private:
    std::unique_ptr<AudioBackend> backend;
    // The sources that started a sound and have not been found silent since, in the order
    // they started.
    std::vector<Ref<AudioSource>> sounding;
};

// Registers the sound components, the clip and mixer loaders (with the content library, when
// it is installed; install it first) and adds the audio system. nullptr: the null backend.
// A second call returns the system already installed.
AudioSystem* InstallAudio(Engine& engine, std::unique_ptr<AudioBackend> backend = nullptr);

} // namespace lantern
