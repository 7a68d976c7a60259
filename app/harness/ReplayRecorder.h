#pragma once

#include "harness/Harness.h"
#include "harness/HeadlessMatch.h"
#include "harness/Replay.h"

#include <functional>

namespace lantern {

// Writes a run into a replay as it plays: after every frame, the input events the game read in
// it and, every `hashEvery` frames, the world's hash; Finish adds the last frame's hash.
class ReplayRecorder {
public:
    // `replay` (not owned) must outlive the recorder; its settings are the caller's to fill.
    explicit ReplayRecorder(Replay& replay) : replay(replay) {}

    void AfterFrame(Harness& game);
    // The run ran `frames` frames and `finalHash` is the world's hash after the last one.
    void Finish(int frames, uint64_t finalHash);

private:
    Replay& replay;
};

// Plays a match as PlayHeadlessMatch does and records it; `def.beforeFrame` (a script or a bot)
// still writes the player's input. [Limit: >= 1] `hashEvery`.
Replay RecordMatch(HeadlessMatchDef def, int hashEvery, MatchReport& report);

// Runs `frames` frames of `def.firstScene`, with `script` writing each frame's input before it
// runs (it may be empty), and records them. [Limit: >= 1] `hashEvery`.
Replay RecordFrames(const HarnessDef& def, int frames, int hashEvery,
                    const std::function<void(int frame, ScriptedInput& input)>& script);

} // namespace lantern
