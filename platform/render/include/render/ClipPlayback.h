#pragma once

#include "core/Ref.h"
#include "render/AnimationClip.h"

#include <memory>
#include <vector>

namespace lantern {

class WorldObject;
class Log;

// One clip being played on an object tree: its running time and the objects its tracks move.
class ClipPlayback {
public:
    // Plays `clip` from its beginning.
    void Start(std::shared_ptr<AnimationClip> newClip);
    // Ends the play; the objects keep the pose they have.
    void Stop();
    // [Units: s, Limit: >= 0]
    void Advance(float seconds);
    // A looping clip plays until stopped; another until its length has passed.
    bool IsPlaying() const;
    const std::shared_ptr<AnimationClip>& Clip() const { return clip; }
    // [Units: s] time since the start.
    double Elapsed() const { return elapsed; }

    // Writes the pose at the current time into the objects under `root`. A clip that has ended
    // writes its last pose once and then leaves the objects alone. A track whose object is
    // missing is reported once and skipped.
    void Apply(WorldObject& root, Log& log);

private:
    // The objects one clip's tracks move: one per track, empty where the object was not found.
    struct Binding {
        std::shared_ptr<AnimationClip> clip;
        std::vector<Ref<WorldObject>> targets;
    };

    const Binding& Bind(WorldObject& root, Log& log);

    std::shared_ptr<AnimationClip> clip;
    double elapsed = 0;
    bool stopped = true;
    bool endWritten = false;
    // Kept per clip played, so switching back and forth looks nothing up again.
    std::vector<Binding> bindings;
};

} // namespace lantern
