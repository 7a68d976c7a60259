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
    // missing is reported once and skipped. When nothing draws the world (`drawn` false), tracks
    // whose objects only show (they and everything below them are drawn parts: renderers,
    // shadows, lights, effects, other animations) are skipped too, since nothing but the
    // picture could see them; a track that moves anything else, a collider or a game
    // component, is written as ever. Which tracks only show is decided when the clip is first
    // played on `root`.
    void Apply(WorldObject& root, Log& log, bool drawn = true);

private:
    // The objects one clip's tracks move: one per track, empty where the object was not found,
    // and whether each only shows.
    struct Binding {
        std::shared_ptr<AnimationClip> clip;
        std::vector<Ref<WorldObject>> targets;
        std::vector<bool> onlyShows;
        bool allOnlyShow = true;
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
