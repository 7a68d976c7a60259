#include "audio/AudioMixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace lantern {

// 20 dB is a factor of ten: -20 gives 0.1 and 20 gives 10. The formula alone would still give
// 0.0001 at -80, so silence needs its own case.
float DecibelsToLinear(float decibels) {
    if (decibels <= AudioMixer::SILENT_DB) {
        return 0;
    }
    return std::pow(10.0f, decibels / 20.0f);
}

int AudioMixer::AddGroup(std::string groupName, int parent, float volumeDb) {
    if (groupName.empty() || groupName.find('/') != std::string::npos || parent < -1 ||
        parent >= GroupCount()) {
        return -1;
    }
    const std::vector<int>& siblings = parent < 0 ? roots : groups[parent].children;
    for (int sibling : siblings) {
        if (groups[sibling].name == groupName) {
            return -1;
        }
    }
    MixerGroup group;
    group.path = parent < 0 ? groupName : groups[parent].path + "/" + groupName;
    group.name = std::move(groupName);
    group.parent = parent;
    group.volumeDb = std::isnan(volumeDb) ? 0 : std::clamp(volumeDb, SILENT_DB, MAX_DB);
    const int index = GroupCount();
    groups.push_back(std::move(group));
    (parent < 0 ? roots : groups[parent].children).push_back(index);
    ++revision;
    return index;
}

bool AudioMixer::ExposeVolume(std::string parameter, int group) {
    if (group < 0 || group >= GroupCount() || FindParameter(parameter) >= 0) {
        return false;
    }
    // Only the parameter name must be unique; several parameters may set the same group.
    parameters.emplace_back(std::move(parameter), group);
    return true;
}

int AudioMixer::FindGroupByPath(std::string_view path) const {
    for (int i = 0; i < GroupCount(); ++i) {
        if (groups[i].path == path) {
            return i;
        }
    }
    return -1;
}

std::vector<int> AudioMixer::FindMatchingGroups(std::string_view groupName) const {
    std::vector<int> found;
    // Walks the tree rather than the vector: with Master, Voice and then Master/SFX added as 0, 1
    // and 2, the order is 0, 2, 1.
    for (int root : roots) {
        CollectMatches(root, groupName, found);
    }
    return found;
}

void AudioMixer::CollectMatches(int group, std::string_view groupName, std::vector<int>& found) const {
    // A child's path contains its parent's, so once a group matches, everything under it matches
    // too.
    if (groups[group].path.find(groupName) != std::string::npos) {
        found.push_back(group);
    }
    for (int child : groups[group].children) {
        CollectMatches(child, groupName, found);
    }
}

// The same tree order as FindMatchingGroups, stopping at the first match: sources ask while
// their sounds play, and a list of every match would be built and dropped each time.
int AudioMixer::FirstMatchBelow(int group, std::string_view groupName) const {
    if (groups[group].path.find(groupName) != std::string::npos) {
        return group;
    }
    for (int child : groups[group].children) {
        if (int found = FirstMatchBelow(child, groupName); found >= 0) {
            return found;
        }
    }
    return -1;
}

int AudioMixer::FirstMatchingGroup(std::string_view groupName) const {
    for (int root : roots) {
        if (int found = FirstMatchBelow(root, groupName); found >= 0) {
            return found;
        }
    }
    return -1;
}

int AudioMixer::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].first == parameter) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    const int found = FindParameter(parameter);
    if (found < 0 || std::isnan(decibels)) {
        return false;
    }
    groups[parameters[found].second].volumeDb = std::clamp(decibels, SILENT_DB, MAX_DB);
    ++revision;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const int found = FindParameter(parameter);
    if (found < 0) {
        return false;
    }
    decibels = groups[parameters[found].second].volumeDb;
    return true;
}

float AudioMixer::EffectiveVolume(int group) const {
    float volume = 1;
    // Climbs to the root, whose parent of -1 ends the loop. A group at -20 dB under a parent at
    // -20 dB gives 0.1 * 0.1 = 0.01. An index that names no group skips the loop and gives 1.
    for (int at = group; at >= 0 && at < GroupCount(); at = groups[at].parent) {
        volume *= DecibelsToLinear(groups[at].volumeDb);
    }
    return volume;
}

namespace {

using nlohmann::json;

// Adds one group and its children; `where` is the group's place in the file for error lines.
bool ReadGroup(const json& value, int parent, const std::string& where, AudioMixer& mixer,
               std::string& error) {
    if (!value.is_object() || !value.contains("name") || !value["name"].is_string()) {
        error = where + ": expected a group like {\"name\": \"SFX\", \"volume\": 0, \"children\": []}";
        return false;
    }
    float volume = 0;
    if (value.contains("volume")) {
        if (!value["volume"].is_number()) {
            error = where + ": field 'volume': expected decibels as a number";
            return false;
        }
        volume = value["volume"].get<float>();
    }
    // `parent` is -1 or a group just added, so a refusal here can only be about the name, as the
    // error says.
    const int group = mixer.AddGroup(value["name"].get<std::string>(), parent, volume);
    if (group < 0) {
        error = where + ": field 'name': '" + value["name"].get<std::string>() +
                "' is empty, holds '/' or is already the name of a sibling";
        return false;
    }
    if (!value.contains("children")) {
        return true;
    }
    if (!value["children"].is_array()) {
        error = where + ": field 'children': expected a list of groups";
        return false;
    }
    for (size_t i = 0; i < value["children"].size(); ++i) {
        // Counts from 0, so the second child of Master is reported as "group 'Master' child 1".
        const std::string childWhere = "group '" + mixer.Group(group).path + "' child " + std::to_string(i);
        if (!ReadGroup(value["children"][i], group, childWhere, mixer, error)) {
            return false;
        }
    }
    return true;
}

bool ReadMixer(const json& root, AudioMixer& mixer, std::string& error) {
    if (!root.is_object() || !root.contains("groups") || !root["groups"].is_array()) {
        error = "field 'groups': expected a list of root groups";
        return false;
    }
    for (size_t i = 0; i < root["groups"].size(); ++i) {
        if (!ReadGroup(root["groups"][i], -1, "field 'groups': root " + std::to_string(i), mixer, error)) {
            return false;
        }
    }
    if (!root.contains("exposed")) {
        return true;
    }
    if (!root["exposed"].is_object()) {
        error = "field 'exposed': expected {\"ParameterName\": \"Group/Path\", ...}";
        return false;
    }
    for (const auto& [parameter, target] : root["exposed"].items()) {
        // A target that is not a string becomes -1 and shares the error for an unknown path.
        const int group = target.is_string() ? mixer.FindGroupByPath(target.get<std::string>()) : -1;
        if (group < 0 || !mixer.ExposeVolume(parameter, group)) {
            // The sample path in the message is that of the last group added, or "Master" when the
            // file has no groups.
            error = "field 'exposed': parameter '" + parameter +
                    "' must name a group by its full path, like \"" +
                    (mixer.GroupCount() > 0 ? mixer.Group(mixer.GroupCount() - 1).path : "Master") + "\"";
            return false;
        }
    }
    return true;
}

} // namespace

std::shared_ptr<AudioMixer> LoadAudioMixer(const AssetFile& file, std::string& error) {
    std::ifstream in(file.fullPath, std::ios::binary);
    if (!in) {
        error = file.fullPath + ": cannot be read";
        return nullptr;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value to test
    // for.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) {
        error = file.fullPath + ": malformed JSON";
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    mixer->name = std::filesystem::path(file.fullPath).stem().string();
    std::string problem;
    // A failed read can leave the mixer half filled; it is dropped here, so callers get a complete
    // mixer or nullptr.
    if (!ReadMixer(root, *mixer, problem)) {
        error = file.fullPath + ": " + problem;
        return nullptr;
    }
    return mixer;
}

} // namespace lantern
