#pragma once

#include "core/Component.h"
#include "render/ClipPlayback.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

// Plays named clips on a simple animated part (a door leaf, a chest lid), on scaled time.
// Needs InstallRender.
class ClipPlayer : public Component {
public:
    static void Describe(TypeBuilder<ClipPlayer>& type);
    // Found by their names.
    std::vector<std::shared_ptr<AnimationClip>> clips;

    // Starts the clip of that name from its beginning, in place of any clip playing. An unknown
    // name is an error line and changes nothing.
    void Play(std::string_view clipName);
    void Stop() { playback.Stop(); }
    bool IsPlaying() const { return playback.IsPlaying(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Advance(float seconds) { playback.Advance(seconds); }
    void Apply();

    ClipPlayback playback;
};

} // namespace lantern
