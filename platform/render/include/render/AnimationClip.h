#pragma once

#include "content/ContentLibrary.h"
#include "core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace lantern {

struct Vec3Key {
    // [Units: s]
    float time = 0;
    Vec3 value;
};

struct QuatKey {
    // [Units: s]
    float time = 0;
    Quat value;
};

// Keyframes of one animated object. Keys are in increasing time; between keys positions and
// scales are blended linearly and rotations along the shorter arc.
struct TransformTrack {
    // The animated object: a child path under the animating object ("Body/Arm"); empty for the
    // animating object itself.
    std::string path;
    std::vector<Vec3Key> position;
    std::vector<QuatKey> rotation;
    std::vector<Vec3Key> scale;
};

// Keyframed local placements of objects under the one that plays the clip.
struct AnimationClip {
    std::string name;
    // The content path it was loaded from, so error lines can name the file to fix.
    std::string file;
    // [Units: s, Limit: >= 0]
    float length = 0;
    bool loop = false;
    std::vector<TransformTrack> tracks;
};

// [Units: s] the value at `time`: the first key's before it, the last key's after it.
Vec3 SampleKeys(const std::vector<Vec3Key>& keys, float time);
Quat SampleKeys(const std::vector<QuatKey>& keys, float time);
// [Units: s] where in the clip a play is after `elapsed` seconds: wrapped for a looping clip,
// held at the end for one that does not loop.
float ClipTime(const AnimationClip& clip, double elapsed);

// A clip from a JSON file:
//   { "name": "Open Left", "loop": false, "length": 1,
//     "tracks": [ { "path": "Leaf",
//                   "position": [ { "time": 0, "value": [0, 0, 0] } ],
//                   "rotation": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, -90, 0] } ],
//                   "scale": [] } ] }
// Rotations are Euler angles in degrees; keep one step under 180 degrees. "name" defaults to
// the file's stem and "length" to the last key's time.
std::shared_ptr<AnimationClip> LoadAnimationClip(const AssetFile& file, std::string& error);

} // namespace lantern
