#pragma once

#include "content/ContentLibrary.h"
#include "render/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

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
// Clips load through `content`, so states and controllers share them.
std::shared_ptr<AnimationStateSet> LoadAnimationStateSet(const AssetFile& file, ContentLibrary& content,
                                                         std::string& error);

} // namespace lantern
