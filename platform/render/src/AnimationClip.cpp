#include "render/AnimationClip.h"

#include "JsonFields.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <type_traits>

namespace lantern {

namespace {

// The index of the first key after `time`; keys are in increasing time.
template <class Key> size_t KeyAfter(const std::vector<Key>& keys, float time) {
    // upper_bound finds the first key strictly later than the time, so a key exactly at that time
    // counts as passed. With keys at 0, 1 and 3, time 1 gives index 2 and time 3 gives 3, the
    // list's size.
    return static_cast<size_t>(std::upper_bound(keys.begin(), keys.end(), time,
                                                [](float at, const Key& key) { return at < key.time; }) -
                               keys.begin());
}

// How far `time` lies from key `next - 1` to key `next`, 0 to 1.
template <class Key> float Between(const std::vector<Key>& keys, size_t next, float time) {
    // Needs a key on both sides, so SampleKeys handles index 0 and the list's size before calling.
    // For keys at 1 and 3, time 1.5 gives 0.25.
    const float span = keys[next].time - keys[next - 1].time;
    return span > 0 ? (time - keys[next - 1].time) / span : 1;
}

} // namespace

Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time) {
    if (keys.empty()) {
        // No keys gives zero even for a scale track, where zero would collapse the object; a
        // caller has to tell an empty list apart first.
        return Vec3::Zero();
    }
    const size_t next = KeyAfter(keys, time);
    if (next == 0) {
        return keys.front().value;
    }
    if (next == keys.size()) {
        return keys.back().value;
    }
    return Lerp(keys[next - 1].value, keys[next].value, Between(keys, next, time));
}

Quat SampleKeys(const std::vector<QuatKey>& keys, float time) {
    if (keys.empty()) {
        return Quat::Identity();
    }
    const size_t next = KeyAfter(keys, time);
    if (next == 0) {
        return keys.front().value;
    }
    if (next == keys.size()) {
        return keys.back().value;
    }
    return Slerp(keys[next - 1].value, keys[next].value, Between(keys, next, time));
}

float ClipTime(const AnimationClip& clip, double elapsed) {
    // Also keeps fmod from a zero divisor, which would give NaN.
    if (clip.length <= 0) {
        return 0;
    }
    if (clip.loop) {
        // Wrapped in double and narrowed afterwards, so a long play keeps its precision. With
        // length 2, elapsed 5 gives 1, and elapsed 2 gives 0, the start again.
        return static_cast<float>(std::fmod(elapsed, static_cast<double>(clip.length)));
    }
    return static_cast<float>(std::min(elapsed, static_cast<double>(clip.length)));
}

namespace {

using nlohmann::json;

// Reads one property's keys; `where` names the track and field for error lines.
template <class Key>
bool ReadKeys(const json& track, const char* field, std::vector<Key>& keys, float& lastTime,
              const std::string& where, std::string& problem) {
    // A missing field is valid and leaves the list empty.
    if (!track.contains(field)) {
        return true;
    }
    const json& list = track[field];
    if (!list.is_array()) {
        problem = where + " field '" + field + "': expected a list of {\"time\": 0, \"value\": [x, y, z]}";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + " field '" + field + "' key " + std::to_string(i);
        Vec3 value;
        // The order matters: looking up an absent field on a const json object is undefined, so
        // each contains check must come before the access it guards.
        if (!list[i].is_object() || !list[i].contains("time") || !list[i]["time"].is_number() ||
            !list[i].contains("value") || !ReadVec3(list[i]["value"], value)) {
            problem = at + ": expected {\"time\": seconds, \"value\": [x, y, z]}";
            return false;
        }
        const float time = list[i]["time"].get<float>();
        // Equal times are refused too, so neighbouring keys always have a positive span to divide
        // by.
        if (time < 0 || (!keys.empty() && time <= keys.back().time)) {
            problem = at + ": times must be 0 or more and increase from key to key";
            return false;
        }
        Key key;
        key.time = time;
        // Angles become a quaternion once, at load. Blending then takes the shorter arc, so a
        // single step from 0 to 270 degrees would turn 90 degrees the other way.
        if constexpr (std::is_same_v<Key, QuatKey>) {
            key.value = Quat::Euler(value);
        } else {
            key.value = value;
        }
        keys.push_back(key);
        // Shared by all lists of all tracks, so it ends as the latest key time in the whole clip.
        lastTime = std::max(lastTime, time);
    }
    return true;
}

bool ReadClip(const json& root, AnimationClip& clip, std::string& problem) {
    if (!root.is_object()) {
        problem = "expected an object like {\"loop\": false, \"tracks\": []}";
        return false;
    }
    // A misspelt field fails the load instead of being silently ignored.
    if (std::string unknown = UnknownField(root, {"name", "loop", "length", "tracks"}); !unknown.empty()) {
        problem = "field '" + unknown + "': unknown (known: name, loop, length, tracks)";
        return false;
    }
    if (root.contains("name") && !root["name"].is_string()) {
        problem = "field 'name': expected text";
        return false;
    }
    if (root.contains("loop") && !root["loop"].is_boolean()) {
        problem = "field 'loop': expected true or false";
        return false;
    }
    if (root.contains("length") && (!root["length"].is_number() || root["length"].get<float>() < 0)) {
        problem = "field 'length': expected seconds, 0 or more";
        return false;
    }
    if (!root.contains("tracks") || !root["tracks"].is_array()) {
        problem = "field 'tracks': expected a list of tracks like {\"path\": \"Leaf\", \"rotation\": []}";
        return false;
    }
    // The type checks above must come first, because value() throws when a field has the wrong
    // type. Without a "name", the one the caller has already set stays.
    clip.name = root.value("name", clip.name);
    clip.loop = root.value("loop", false);
    float lastTime = 0;
    for (size_t i = 0; i < root["tracks"].size(); ++i) {
        const json& entry = root["tracks"][i];
        const std::string where = "track " + std::to_string(i);
        if (!entry.is_object() || (entry.contains("path") && !entry["path"].is_string())) {
            problem =
                where +
                ": expected {\"path\": \"Child/Path\", \"position\": [], \"rotation\": [], \"scale\": []}";
            return false;
        }
        if (std::string unknown = UnknownField(entry, {"path", "position", "rotation", "scale"});
            !unknown.empty()) {
            problem = where + " field '" + unknown + "': unknown (known: path, position, rotation, scale)";
            return false;
        }
        TransformTrack track;
        track.path = entry.value("path", std::string());
        if (!ReadKeys(entry, "position", track.position, lastTime, where, problem) ||
            !ReadKeys(entry, "rotation", track.rotation, lastTime, where, problem) ||
            !ReadKeys(entry, "scale", track.scale, lastTime, where, problem)) {
            return false;
        }
        clip.tracks.push_back(std::move(track));
    }
    // A given length wins even when it is shorter than the keys: with keys up to 1 and length 0.5,
    // ClipTime never goes past 0.5. Without length or keys, the clip's length is 0.
    clip.length = root.contains("length") ? root["length"].get<float>() : lastTime;
    return true;
}

} // namespace

std::shared_ptr<AnimationClip> LoadAnimationClip(const AssetFile& file, std::string& error) {
    std::shared_ptr<const nlohmann::json> root = ReadJsonFile(file, error);
    if (!root) {
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::filesystem::path(file.fullPath).stem().string();
    clip->file = file.path;
    std::string problem;
    if (!ReadClip(*root, *clip, problem)) {
        error = file.fullPath + ": " + problem;
        return nullptr;
    }
    return clip;
}

} // namespace lantern
