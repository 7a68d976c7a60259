#include "audio/AudioSystem.h"

#include "audio/AudioSource.h"
#include "audio/NullAudioBackend.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace lantern {

// A null argument becomes the silent backend, so the other methods use the pointer without a
// check.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend(backend != nullptr ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

void AudioSystem::OnFrameBegin(Engine& engine) {
    // Unscaled time keeps sounds at normal speed when game time is slowed or paused.
    backend->Advance(engine.GetTime().UnscaledDeltaTime());
}

void AudioSystem::ListSounding(AudioSource& source) {
    if (!source.listedSounding) {
        source.listedSounding = true;
        sounding.emplace_back(&source);
    }
}

void AudioSystem::OnFrameEnd(Engine&) {
    std::erase_if(sounding, [](const Ref<AudioSource>& handle) {
        AudioSource* source = handle.Get();
        if (source == nullptr) {
            return true;
        }
        if (source->FollowOutput()) {
            return false;
        }
        source->listedSounding = false;
        return true;
    });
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
