#include "render/ClipPlayback.h"

#include "core/Log.h"
#include "core/WorldObject.h"
#include "render/AnimationController.h"
#include "render/BlobShadow.h"
#include "render/ClipPlayer.h"
#include "render/DirectionalLight.h"
#include "render/ModelParts.h"
#include "render/ParticleEffect.h"
#include "render/Renderer.h"
#include "render/SpotLight.h"

namespace lantern {

namespace {
// Frame times are sums of floats; a clip of exactly 1 s ends on the frame that reaches 1 s.
constexpr double TOLERANCE = 1e-6;

// Components whose object's placement matters to nothing but the picture.
bool OnlyShows(const Component& component) {
    return dynamic_cast<const Renderer*>(&component) != nullptr ||
           dynamic_cast<const BlobShadow*>(&component) != nullptr ||
           dynamic_cast<const ParticleEffect*>(&component) != nullptr ||
           dynamic_cast<const SpotLight*>(&component) != nullptr ||
           dynamic_cast<const DirectionalLight*>(&component) != nullptr ||
           dynamic_cast<const ModelParts*>(&component) != nullptr ||
           dynamic_cast<const AnimationController*>(&component) != nullptr ||
           dynamic_cast<const ClipPlayer*>(&component) != nullptr;
}

// Whether moving `object` changes nothing but the picture: it and everything below it, inactive
// objects included, hold only drawn parts.
bool OnlyShowsBelow(const WorldObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        if (!OnlyShows(*object.ComponentAt(i))) {
            return false;
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        if (!OnlyShowsBelow(*object.Child(i))) {
            return false;
        }
    }
    return true;
}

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
    // For a 1 s clip, an elapsed time of 0.9999995 plus the tolerance is past 1, so the clip
    // counts as ended.
    return !stopped && clip != nullptr && (clip->loop || elapsed + TOLERANCE < clip->length);
}

const ClipPlayback::Binding& ClipPlayback::Bind(WorldObject& root, Log& log) {
    for (const Binding& binding : bindings) {
        if (binding.clip == clip) {
            return binding;
        }
    }
    Binding binding{clip, {}, {}, true};
    for (const TransformTrack& track : clip->tracks) {
        WorldObject* target = track.path.empty() ? &root : root.FindChild(track.path);
        if (target == nullptr) {
            const std::string from = clip->file.empty() ? "" : " (" + clip->file + ")";
            log.Error(root.PathInTree() + ": animation clip '" + clip->name + "'" + from + ": no child '" +
                      track.path + "'; its track is skipped");
        }
        const bool onlyShows = target == nullptr || OnlyShowsBelow(*target);
        binding.targets.emplace_back(target);
        binding.onlyShows.push_back(onlyShows);
        binding.allOnlyShow = binding.allOnlyShow && onlyShows;
    }
    bindings.push_back(std::move(binding));
    return bindings.back();
}

void ClipPlayback::Apply(WorldObject& root, Log& log, bool drawn) {
    if (stopped || clip == nullptr || endWritten) {
        return;
    }
    const Binding& binding = Bind(root, log);
    if (!drawn && binding.allOnlyShow) {
        endWritten = !IsPlaying();
        return;
    }
    const float time = ClipTime(*clip, elapsed);
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        WorldObject* target = binding.targets[i].Get();
        if (target == nullptr || (!drawn && binding.onlyShows[i])) {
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
