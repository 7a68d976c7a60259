#pragma once

#include "content/ContentLibrary.h"
#include "render/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

class Log;

struct AnimationState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
};

// The named states a character's animation controller switches between.
struct AnimationStateSet {
    std::string name;
    // The first state is where a controller starts.
    std::vector<AnimationState> states;

    // nullptr when there is no state of that name.
    const AnimationState* Find(std::string_view stateName) const;
};

// A state set from a JSON file: { "states": [ { "name": "Idle", "clip": "anim/Idle.json" }, ... ] }.
// Clips load through `content`, so states and controllers share them. A state whose clip does
// not load is left out with an error line on `log` naming the file and the state, so one bad
// clip costs one state, not the character's whole set.
std::shared_ptr<AnimationStateSet> LoadAnimationStateSet(const AssetFile& file, ContentLibrary& content,
                                                         Log& log, std::string& error);

} // namespace lantern
