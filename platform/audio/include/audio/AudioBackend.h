#pragma once

#include <cstdint>

namespace lantern {

struct AudioClip;

// One sound a backend is playing. Index 0 is never used, so a zero id is no voice; a slot's
// generation grows each time it is reused, so an id of an ended voice never names a new one.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceDef {
    bool loop = false;
    // [Units: linear gain, Limit: 0 to 1] the voice's final volume, mixer included.
    float volume = 1;
};

// The device side of sound: plays clips on voices and knows when they end. It knows nothing of
// objects, sources or mixers; the audio system and the sources hold voice ids into it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its beginning on a new voice; a null id when it cannot be played.
    // The backend keeps what it needs of the clip, so the clip may die while the voice plays.
    virtual VoiceId Play(const AudioClip& clip, const VoiceDef& def) = 0;
    // Ids of ended or stopped voices are ignored by Stop and SetVolume.
    virtual void Stop(VoiceId voice) = 0;
    virtual void StopAll() = 0;
    // False once the voice has ended or was stopped; a looping voice plays until stopped.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // [Units: linear gain, Limit: 0 to 1]
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // [Units: s of unscaled time, Limit: >= 0] called once at the start of every frame with the
    // frame's measured length; a device with its own clock may ignore it.
    virtual void Advance(float unscaledSeconds) = 0;
    // Holds every voice where it is (true) or lets them all play on (false), for while the
    // game is stopped; voices started while held play at once.
    virtual void SetPaused(bool paused) = 0;
};

} // namespace lantern
