#pragma once

#include "core/Component.h"
#include "render/AnimationStateSet.h"
#include "render/ClipPlayback.h"

#include <memory>
#include <string>
#include <string_view>

namespace lantern {

template <class T> class TypeBuilder;

// Plays one named state of a state set at a time on the object's children, on scaled time.
// Starts in the set's first state. Needs InstallRender.
class AnimationController : public Component {
public:
    static void Describe(TypeBuilder<AnimationController>& type);
    std::shared_ptr<AnimationStateSet> states;

    // Switches to the state at once, from its beginning. Asking for the current state changes
    // nothing, so callers may ask every frame. An unknown name is an error line and changes nothing.
    void Play(std::string_view stateName);
    // The current state's name; empty before the first state.
    const std::string& CurrentState() const { return current; }
    // True while the current state's clip runs (a looping one always).
    bool IsPlaying() const { return playback.IsPlaying(); }
    // [Units: s] scaled time spent in the current state.
    double StateTime() const { return playback.Elapsed(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationSystem;
    void Advance(float seconds) { playback.Advance(seconds); }
    void Apply();

    std::string current;
    ClipPlayback playback;
};

} // namespace lantern
