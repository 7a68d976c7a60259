#include "audio/AudioSystem.h"

#include "audio/AudioSource.h"
#include "audio/NullAudioBackend.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace lantern {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend(backend != nullptr ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

void AudioSystem::OnFrameBegin(Engine& engine) {
    backend->Advance(engine.GetTime().UnscaledDeltaTime());
}

void AudioSystem::OnShutdown(Engine&) {
    backend->StopAll();
}

AudioSystem* InstallAudio(Engine& engine, std::unique_ptr<AudioBackend> backend) {
    if (AudioSystem* existing = engine.GetSystem<AudioSystem>(); existing != nullptr) {
        return existing;
    }
    engine.Types().Register<AudioSource>();
    if (ContentLibrary* content = ContentOf(engine); content != nullptr) {
        content->RegisterLoader<AudioClip>(LoadAudioClip);
        content->RegisterLoader<AudioMixer>(LoadAudioMixer);
    }
    return engine.AddSystem(std::make_unique<AudioSystem>(std::move(backend)));
}

} // namespace lantern
