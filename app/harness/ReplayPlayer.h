#pragma once

#include "harness/Harness.h"
#include "harness/Replay.h"

#include <cstdint>
#include <string>

namespace lantern {

// How a replay's run compared with its recording.
struct ReplayOutcome {
    // What the replayed run printed (a match's JSON line; empty for frames) and where it ended.
    std::string reportLine;
    uint64_t finalHash = 0;
    int frames = 0;
    // The run's start failed (content or scene missing); the log says why.
    bool started = false;
    // Every mark of the hash trail, the frame count and the report agree.
    bool same = false;
    // [Limit: -1 or >= 0] the first trail mark whose hash differs, and the last frame known to
    // agree before it (-1: none); both -1 when no mark differs.
    int firstDifferingFrame = -1;
    int lastAgreeingFrame = -1;

    // One line for the user: that the replay matched, or how and where it parted.
    std::string Describe(const Replay& recorded) const;
};

// Plays a replay's input back into a harness, frame by frame, and compares the world's hash
// with the recorded trail wherever the trail has a mark.
class ReplayPlayer {
public:
    // `recorded` (not owned) must outlive the player.
    explicit ReplayPlayer(const Replay& recorded) : recorded(recorded) {}

    // Delivers the events that the recorded run read in the coming frame.
    void BeforeFrame(Harness& game);
    void AfterFrame(Harness& game);
    // Fills the comparison in `outcome` from the marks seen and the run's end.
    void Finish(ReplayOutcome& outcome) const;

private:
    const Replay& recorded;
    size_t nextInput = 0;
    size_t nextMark = 0;
    int firstDifferingFrame = -1;
    int lastAgreeingFrame = -1;
};

// Plays `recorded` headless on the content in `contentDir` (empty: the repository's own).
// `logSink` (not owned; nullptr: standard error) receives the game's log lines.
ReplayOutcome PlayReplay(const Replay& recorded, const std::string& contentDir, LogSink* logSink);

} // namespace lantern
