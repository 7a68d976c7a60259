#include "audio/AudioSource.h"

#include "audio/AudioSystem.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace lantern {

AudioBackend* AudioSource::Backend() {
    AudioSystem* system = GetEngine().GetSystem<AudioSystem>();
    return system != nullptr ? &system->Backend() : nullptr;
}

const AudioBackend* AudioSource::Backend() const {
    return const_cast<AudioSource*>(this)->Backend();
}

bool AudioSource::CanPlay(const char* operation) {
    if (Backend() == nullptr) {
        GetLog().Error(Object().PathInTree() + ": AudioSource." + operation +
                       ": no audio system; call InstallAudio");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        GetLog().Error(Object().PathInTree() + ": AudioSource." + operation +
                       ": the source is disabled or its object inactive");
        return false;
    }
    return true;
}

// Returns -1 both for a source without routing and for a group that matches nothing, so callers
// that must tell them apart test mixer and outputGroup themselves.
int AudioSource::OutputGroupIndex() const {
    if (mixer == nullptr || outputGroup.empty()) {
        return -1;
    }
    return mixer->FirstMatchingGroup(outputGroup);
}

float AudioSource::OutputVolume() const {
    // With volume 0.8 and a group at 0.5 the result is 0.4; without routing it is 0.8.
    const float own = Clamp01(volume);
    if (mixer == nullptr || outputGroup.empty()) {
        return own;
    }
    const int group = OutputGroupIndex();
    // An unmatched group is reported at play time; the sound is silent rather than unrouted,
    // so a mistyped group cannot bypass a muted mixer.
    return group >= 0 ? own * mixer->EffectiveVolume(group) : 0;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    AudioBackend& backend = *Backend();
    backend.Stop(voice);
    voice = {};
    if (clip == nullptr) {
        return;
    }
    if (mixer != nullptr && !outputGroup.empty() && OutputGroupIndex() < 0 && !reportedMissingGroup) {
        reportedMissingGroup = true;
        GetLog().Error(Object().PathInTree() + ": AudioSource: mixer '" + mixer->name +
                       "' has no group matching '" + outputGroup + "'; the source stays silent");
    }
    voice = backend.Play(*clip, VoiceDef{.loop = loop, .volume = OutputVolume()});
    if (!voice.IsNull()) {
        StartedSound();
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (oneShot == nullptr || !CanPlay("PlayOneShot")) {
        return;
    }
    const float scale = Clamp01(volumeScale);
    VoiceId started = Backend()->Play(*oneShot, VoiceDef{.loop = false, .volume = OutputVolume() * scale});
    if (!started.IsNull()) {
        oneShots.push_back({started, scale});
        StartedSound();
    }
}

// The new sound has the output volume of this moment, which need not be the one the source's
// other sounds were last set to, nor the one it will have at the frame's end: what was followed
// no longer says what every sound plays at, so the next follow sets them all.
void AudioSource::StartedSound() {
    followed.known = false;
    GetEngine().GetSystem<AudioSystem>()->ListSounding(*this);
}

// Does not go through CanPlay, so a disabled source can still be silenced. The ids are forgotten
// even when there is no backend.
void AudioSource::Stop() {
    if (AudioBackend* backend = Backend(); backend != nullptr) {
        backend->Stop(voice);
        for (const OneShot& shot : oneShots) {
            backend->Stop(shot.voice);
        }
    }
    voice = {};
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const AudioBackend* backend = Backend();
    if (backend == nullptr) {
        return false;
    }
    if (backend->IsPlaying(voice)) {
        return true;
    }
    for (const OneShot& shot : oneShots) {
        if (backend->IsPlaying(shot.voice)) {
            return true;
        }
    }
    return false;
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixer> newMixer, std::string groupName) {
    mixer = std::move(newMixer);
    outputGroup = std::move(groupName);
    // Lets Play report a missing group once more for the new route.
    reportedMissingGroup = false;
}

void AudioSource::OnEnable() {
    if (playOnEnable) {
        Play();
    }
}

// Follows the mixer while sounds play, so a switched parameter is heard by the end of the frame.
// Working the volume out again is left for when something it depends on changed: most frames
// change nothing, and every footstep loop plays through the whole match.
bool AudioSource::FollowOutput() {
    AudioBackend* backend = Backend();
    if (backend == nullptr) {
        return false;
    }
    if (!voice.IsNull() && !backend->IsPlaying(voice)) {
        voice = VoiceId{};
    }
    std::erase_if(oneShots, [&](const OneShot& shot) { return !backend->IsPlaying(shot.voice); });
    if (voice.IsNull() && oneShots.empty()) {
        return false;
    }
    const uint32_t revision = mixer != nullptr ? mixer->Revision() : 0;
    if (followed.known && followed.mixer == mixer.get() && followed.revision == revision &&
        followed.volume == volume && followed.group == outputGroup) {
        return true;
    }
    followed.known = true;
    followed.mixer = mixer.get();
    followed.revision = revision;
    followed.volume = volume;
    followed.group = outputGroup;
    const float output = OutputVolume();
    backend->SetVolume(voice, output);
    for (const OneShot& shot : oneShots) {
        backend->SetVolume(shot.voice, output * shot.volumeScale);
    }
    return true;
}

// A disabled source is silent, like one whose object is gone.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    type.Name("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("mixer", &AudioSource::mixer)
        .Field("outputGroup", &AudioSource::outputGroup)
        .State(&AudioSource::voice)
        .State(&AudioSource::oneShots)
        .State(&AudioSource::reportedMissingGroup)
        .State(&AudioSource::listedSounding)
        .State(&AudioSource::followed);
}

} // namespace lantern
