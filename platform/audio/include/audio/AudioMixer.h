#pragma once

#include "content/ContentLibrary.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lantern {

struct MixerGroup {
    std::string name;
    // The names from the root down, joined by '/': "Master/SFX".
    std::string path;
    // Index of the parent group; -1 for a root.
    int parent = -1;
    std::vector<int> children;
    // [Units: dB, Limit: -80 to 20] -80 is silent, 0 leaves the sound as it is.
    float volumeDb = 0;
};

// Named groups in a tree that sources send their sound through, and exposed parameters that
// set a group's volume in decibels. A group's effective volume is the product of its own and
// its ancestors' linear volumes, so muting a parent mutes everything under it.
class AudioMixer {
public:
    static constexpr float SILENT_DB = -80;
    static constexpr float MAX_DB = 20;

    // [Units: dB, Limit: -80 to 20] adds a group under `parent` (-1: a new root) and returns its
    // index; -1 for an empty name, a name with '/', an unknown parent or a name its siblings have.
    int AddGroup(std::string name, int parent = -1, float volumeDb = 0);
    // Makes the group's volume settable under `parameter`; false for an unknown group or a
    // parameter name already in use.
    bool ExposeVolume(std::string parameter, int group);

    int GroupCount() const { return static_cast<int>(groups.size()); }
    const MixerGroup& Group(int index) const { return groups[index]; }
    // The group with exactly this path, or -1.
    int FindGroupByPath(std::string_view path) const;
    // Every group whose path contains `name` ("SFX" matches "Master/SFX" and "Master/SFX/Steps"),
    // in tree order: depth first, a parent before its children, siblings in the order added.
    std::vector<int> FindMatchingGroups(std::string_view name) const;
    // The first of FindMatchingGroups, or -1 when none matches.
    int FirstMatchingGroup(std::string_view name) const;

    // [Units: dB, Limit: -80 to 20, clamped] sets an exposed parameter; false (and no change)
    // for an unknown parameter or a value that is not a number.
    bool SetFloat(std::string_view parameter, float decibels);
    // [Units: dB] reads an exposed parameter; false when there is none of that name.
    bool GetFloat(std::string_view parameter, float& decibels) const;
    // [Units: linear gain, 0 to 10] the group's volume times its ancestors'; 1 for -1 (no group).
    float EffectiveVolume(int group) const;
    // Grows with every change that can change a group's effective volume or which groups a
    // name matches, so that sources follow the mixer only when it changed.
    uint32_t Revision() const { return revision; }

    std::string name;

private:
    void CollectMatches(int group, std::string_view name, std::vector<int>& found) const;
    int FirstMatchBelow(int group, std::string_view name) const;
    int FindParameter(std::string_view parameter) const;

    std::vector<MixerGroup> groups;
    std::vector<int> roots;
    std::vector<std::pair<std::string, int>> parameters;
    uint32_t revision = 0;
};

// [Units: dB in, linear gain out] -80 dB and below is silence (0); 0 dB is 1.
float DecibelsToLinear(float decibels);

// A mixer from a JSON file:
//   { "groups": [ { "name": "Master", "volume": 0,
//                   "children": [ { "name": "Music", "volume": -5 }, { "name": "SFX" } ] } ],
//     "exposed": { "MusicVol": "Master/Music", "SFXVol": "Master/SFX" } }
// "volume" is in dB (default 0); exposed parameters name a group by its full path.
std::shared_ptr<AudioMixer> LoadAudioMixer(const AssetFile& file, std::string& error);

} // namespace lantern
