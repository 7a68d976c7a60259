#include "render/ClipPlayback.h"

#include "core/Log.h"
#include "core/WorldObject.h"

namespace lantern {

namespace {
// Frame times are sums of floats; a clip of exactly 1 s ends on the frame that reaches 1 s.
constexpr double TOLERANCE = 1e-6;
} // namespace

void ClipPlayback::Start(std::shared_ptr<AnimationClip> newClip) {
    clip = std::move(newClip);
    elapsed = 0;
    stopped = clip == nullptr;
    endWritten = false;
}

void ClipPlayback::Stop() {
    stopped = true;
}

void ClipPlayback::Advance(float seconds) {
    if (!stopped) {
        elapsed += seconds;
    }
}

bool ClipPlayback::IsPlaying() const {
    return !stopped && clip != nullptr && (clip->loop || elapsed + TOLERANCE < clip->length);
}

const ClipPlayback::Binding& ClipPlayback::Bind(WorldObject& root, Log& log) {
    for (const Binding& binding : bindings) {
        if (binding.clip == clip) {
            return binding;
        }
    }
    Binding binding{clip, {}};
    for (const TransformTrack& track : clip->tracks) {
        WorldObject* target = track.path.empty() ? &root : root.FindChild(track.path);
        if (target == nullptr) {
            const std::string from = clip->file.empty() ? "" : " (" + clip->file + ")";
            log.Error(root.PathInTree() + ": animation clip '" + clip->name + "'" + from + ": no child '" +
                      track.path + "'; its track is skipped");
        }
        binding.targets.emplace_back(target);
    }
    bindings.push_back(std::move(binding));
    return bindings.back();
}

void ClipPlayback::Apply(WorldObject& root, Log& log) {
    if (stopped || clip == nullptr || endWritten) {
        return;
    }
    const Binding& binding = Bind(root, log);
    const float time = ClipTime(*clip, elapsed);
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        WorldObject* target = binding.targets[i].Get();
        if (target == nullptr) {
            continue;
        }
        const TransformTrack& track = clip->tracks[i];
        Transform& transform = target->GetTransform();
        if (!track.position.empty()) {
            transform.SetLocalPosition(SampleKeys(track.position, time));
        }
        if (!track.rotation.empty()) {
            transform.SetLocalRotation(SampleKeys(track.rotation, time));
        }
        if (!track.scale.empty()) {
            transform.SetLocalScale(SampleKeys(track.scale, time));
        }
    }
    endWritten = !IsPlaying();
}

} // namespace lantern
