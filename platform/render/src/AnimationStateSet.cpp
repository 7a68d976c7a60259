#include "render/AnimationStateSet.h"

#include "JsonFields.h"

#include "core/Log.h"

#include <filesystem>

namespace lantern {

// The result points into the states vector, so it must not be kept across a change to that vector.
const AnimationState* AnimationStateSet::Find(std::string_view stateName) const {
    for (const AnimationState& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

namespace {

bool ReadStates(const AssetFile& file, const nlohmann::json& root, ContentLibrary& content, Log& log,
                AnimationStateSet& set, std::string& problem) {
    if (!root.is_object() || !root.contains("states") || !root["states"].is_array()) {
        problem = "field 'states': expected a list like [{\"name\": \"Idle\", \"clip\": \"anim/Idle.json\"}]";
        return false;
    }
    for (size_t i = 0; i < root["states"].size(); ++i) {
        const nlohmann::json& entry = root["states"][i];
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            !entry.contains("clip") || !entry["clip"].is_string()) {
            problem = "state " + std::to_string(i) +
                      ": expected {\"name\": \"Idle\", \"clip\": \"anim/Idle.json\"}";
            return false;
        }
        AnimationState state;
        state.name = entry["name"].get<std::string>();
        if (set.Find(state.name) != nullptr) {
            problem = "state '" + state.name + "': named twice";
            return false;
        }
        std::string clipError;
        state.clip = std::static_pointer_cast<AnimationClip>(
            content.LoadAsset(typeid(AnimationClip), entry["clip"].get<std::string>(), clipError));
        if (state.clip == nullptr) {
            log.Error(file.fullPath + ": state '" + state.name + "' field 'clip': " + clipError +
                      "; the state is left out");
            continue;
        }
        set.states.push_back(std::move(state));
    }
    return true;
}

} // namespace

std::shared_ptr<AnimationStateSet> LoadAnimationStateSet(const AssetFile& file, ContentLibrary& content,
                                                         Log& log, std::string& error) {
    std::shared_ptr<const nlohmann::json> root = ReadJsonFile(file, error);
    if (!root) {
        return nullptr;
    }
    auto set = std::make_shared<AnimationStateSet>();
    set->name = std::filesystem::path(file.fullPath).stem().string();
    std::string problem;
    if (!ReadStates(file, *root, content, log, *set, problem)) {
        error = file.fullPath + ": " + problem;
        return nullptr;
    }
    return set;
}

} // namespace lantern
