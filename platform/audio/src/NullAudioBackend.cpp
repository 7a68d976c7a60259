#include "audio/NullAudioBackend.h"

#include "audio/AudioClip.h"

namespace lantern {

namespace {
// Frame times are sums of floats; a clip of exactly 0.5 s ends on the frame that reaches 0.5 s.
constexpr double TOLERANCE = 1e-6;
} // namespace

VoiceId NullAudioBackend::Play(const AudioClip& clip, const VoiceDef& def) {
    // Slot 0 is never handed out. The first idle slot is reused, and a new one is appended when
    // all are playing.
    uint32_t index = 1;
    while (index < voices.size() && voices[index].playing) {
        ++index;
    }
    if (index == voices.size()) {
        voices.emplace_back();
    }
    Voice& voice = voices[index];
    voice.generation += 1;
    // A clip of zero length that does not loop still gets an id, but it counts as ended from the
    // start.
    voice.playing = def.loop || clip.lengthSeconds > 0;
    voice.loop = def.loop;
    voice.elapsed = 0;
    voice.length = clip.lengthSeconds;
    voice.volume = def.volume;
    return {index, voice.generation};
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) const {
    if (id.IsNull() || id.index >= voices.size()) {
        return nullptr;
    }
    const Voice& voice = voices[id.index];
    return voice.generation == id.generation && voice.playing ? &voice : nullptr;
}

NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId id) {
    return const_cast<Voice*>(static_cast<const NullAudioBackend*>(this)->Find(id));
}

void NullAudioBackend::Stop(VoiceId id) {
    if (Voice* voice = Find(id); voice != nullptr) {
        voice->playing = false;
    }
}

void NullAudioBackend::StopAll() {
    for (Voice& voice : voices) {
        voice.playing = false;
    }
}

bool NullAudioBackend::IsPlaying(VoiceId id) const {
    return Find(id) != nullptr;
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id); voice != nullptr) {
        voice->volume = volume;
    }
}

void NullAudioBackend::Advance(float unscaledSeconds) {
    if (unscaledSeconds <= 0 || paused) {
        return;
    }
    for (Voice& voice : voices) {
        if (!voice.playing) {
            continue;
        }
        voice.elapsed += unscaledSeconds;
        if (!voice.loop && voice.elapsed + TOLERANCE >= voice.length) {
            voice.playing = false;
        }
    }
}

std::vector<float> NullAudioBackend::PlayingVolumes() const {
    std::vector<float> volumes;
    for (const Voice& voice : voices) {
        if (voice.playing) {
            volumes.push_back(voice.volume);
        }
    }
    return volumes;
}

} // namespace lantern
