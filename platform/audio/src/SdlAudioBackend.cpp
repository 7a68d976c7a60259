#include "audio/SdlAudioBackend.h"

#include "audio/AudioClip.h"
#include "audio/NullAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cmath>

namespace lantern {

namespace {

constexpr int FREQUENCY = 44100;
constexpr int OUTPUT_CHANNELS = 2;
// At 44100 frames per second, 1024 frames are about 23 ms of sound; a larger buffer would delay
// each sound's start further.
constexpr int BUFFER_FRAMES = 1024;

// The mixer reports ended channels on its audio thread, so the callback only raises a flag
// here; the backend reads the flags on the main thread.
std::array<std::atomic<bool>, SdlAudioBackend::CHANNEL_COUNT> channelEnded{};
// The device, the channels and the callback are process-wide: one backend owns them.
std::atomic<bool> deviceOwned{false};

void SDLCALL OnChannelFinished(int channel) {
    if (channel >= 0 && channel < SdlAudioBackend::CHANNEL_COUNT) {
        channelEnded[static_cast<size_t>(channel)].store(true);
    }
}

std::string ErrorOr(const char* error, const char* fallback) {
    return error != nullptr && error[0] != '\0' ? error : fallback;
}

// Opens the device and takes its channels; false with the reason when there is no device.
// `subsystemUp` says whether the audio subsystem was left running for the caller to end.
bool OpenDevice(std::string& reason, bool& subsystemUp) {
    subsystemUp = false;
    if (deviceOwned.exchange(true)) {
        reason = "the device is already in use";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = ErrorOr(SDL_GetError(), "no audio driver");
        deviceOwned.store(false);
        return false;
    }
    if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
        reason = ErrorOr(Mix_GetError(), "the device cannot be opened");
        // Ending the subsystem now would wait for its device-watching thread, about 100 ms
        // at start-up; the silent backend ends it when the game ends.
        subsystemUp = true;
        deviceOwned.store(false);
        return false;
    }
    // Ogg support may be missing; such clips are then reported when they first play.
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(SdlAudioBackend::CHANNEL_COUNT);
    for (std::atomic<bool>& ended : channelEnded) {
        ended.store(false);
    }
    Mix_ChannelFinished(OnChannelFinished);
    return true;
}

// [Units: linear gain in, Limit: 0 to 1, clamped] the mixer's 0..128 volume.
int MixerVolume(float volume) {
    // Written as a negation so that NaN also ends up silent, since every comparison with NaN is
    // false.
    if (!(volume > 0)) {
        return 0;
    }
    if (volume >= 1) {
        return MIX_MAX_VOLUME;
    }
    // Rounds to the nearest step: 0.5 gives 64, and 0.3 gives 38 from 38.4.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

} // namespace

// Owns one decoded chunk and frees it exactly once, which is why copying is disabled.
struct SdlAudioBackend::DecodedClip {
    DecodedClip() = default;
    DecodedClip(const DecodedClip&) = delete;
    DecodedClip& operator=(const DecodedClip&) = delete;
    ~DecodedClip() {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }

    // nullptr when the file could not be decoded.
    Mix_Chunk* chunk = nullptr;
};

namespace {

// Plays nothing, like the null backend, and holds the audio subsystem that a failed device
// opening left running until the game ends.
class SilentSdlAudioBackend : public NullAudioBackend {
public:
    ~SilentSdlAudioBackend() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

} // namespace

std::unique_ptr<AudioBackend> SdlAudioBackend::OpenSdlAudio(Log& log) {
    std::string reason;
    bool subsystemUp = false;
    if (!OpenDevice(reason, subsystemUp)) {
        log.Info("No sound device (" + reason + "); playing silently");
        if (subsystemUp) {
            return std::make_unique<SilentSdlAudioBackend>();
        }
        return std::make_unique<NullAudioBackend>();
    }
    return std::unique_ptr<AudioBackend>(new SdlAudioBackend(log));
}

SdlAudioBackend::SdlAudioBackend(Log& log) : log(log) {}

SdlAudioBackend::~SdlAudioBackend() {
    // The order matters: channels halt before the chunks they play are freed, and the chunks are
    // freed while the mixer is still open. Clearing the map here is needed because members are
    // destroyed only after this body ends. Ownership is released last, so no other backend can
    // open the device halfway through.
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    decoded.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOwned.store(false);
}

// Failed files are cached too, as entries with a null chunk, so a broken file is read and reported
// once and not on each Play.
const SdlAudioBackend::DecodedClip& SdlAudioBackend::Decode(const AudioClip& clip) {
    auto found = decoded.find(clip.file);
    if (found == decoded.end()) {
        auto entry = std::make_unique<DecodedClip>();
        if (clip.file.empty()) {
            log.Error("Sound '" + clip.name + "' has no file to play");
        } else {
            entry->chunk = Mix_LoadWAV(clip.file.c_str());
            if (entry->chunk == nullptr) {
                log.Error(clip.file + ": cannot be decoded (" + ErrorOr(Mix_GetError(), "unknown reason") +
                          ")");
            }
        }
        found = decoded.emplace(clip.file, std::move(entry)).first;
    }
    return *found->second;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, const VoiceDef& def) {
    Mix_Chunk* chunk = Decode(clip).chunk;
    if (chunk == nullptr) {
        return {};
    }
    FreeEndedChannels();
    int channel = 0;
    while (channel < CHANNEL_COUNT && channels[static_cast<size_t>(channel)].busy) {
        ++channel;
    }
    // With all channels busy the new sound is dropped without an error line; playing sounds are
    // not cut off.
    if (channel == CHANNEL_COUNT) {
        return {};
    }
    // A flag left over from the channel's last sound would make the new voice look ended at once.
    // It is cleared before playback starts, because a very short sound may raise it again right
    // away.
    channelEnded[static_cast<size_t>(channel)].store(false);
    Mix_Volume(channel, MixerVolume(def.volume));
    if (Mix_PlayChannel(channel, chunk, def.loop ? -1 : 0) < 0) {
        log.Error(clip.file + ": cannot be played (" + ErrorOr(Mix_GetError(), "unknown reason") + ")");
        return {};
    }
    Channel& state = channels[static_cast<size_t>(channel)];
    state.busy = true;
    state.generation += 1;
    // Channel 0 becomes index 1, and ChannelOf subtracts the one again.
    return {static_cast<uint32_t>(channel + 1), state.generation};
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice.IsNull() || voice.index > CHANNEL_COUNT) {
        return -1;
    }
    const size_t channel = voice.index - 1;
    const Channel& state = channels[channel];
    // The ended flag is checked as well as busy, so a voice counts as finished before
    // FreeEndedChannels has run. The generation rejects an old id whose channel now plays
    // something else.
    if (!state.busy || state.generation != voice.generation || channelEnded[channel].load()) {
        return -1;
    }
    return static_cast<int>(channel);
}

void SdlAudioBackend::FreeEndedChannels() {
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        // The exchange reads and clears the flag in one step, so one ending frees the channel
        // once.
        if (channels[channel].busy && channelEnded[channel].exchange(false)) {
            channels[channel].busy = false;
        }
    }
}

void SdlAudioBackend::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) {
        return;
    }
    // Halting reports the channel as ended at once, on this thread; that report is used up here.
    Mix_HaltChannel(channel);
    channels[static_cast<size_t>(channel)].busy = false;
    channelEnded[static_cast<size_t>(channel)].store(false);
}

void SdlAudioBackend::StopAll() {
    Mix_HaltChannel(-1);
    // The flags are cleared after the halt, because halting raises them through the callback.
    for (size_t channel = 0; channel < channels.size(); ++channel) {
        channels[channel].busy = false;
        channelEnded[channel].store(false);
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    return ChannelOf(voice) >= 0;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlAudioBackend::SetPaused(bool paused) {
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlAudioBackend::Advance(float) {
    FreeEndedChannels();
}

} // namespace lantern
