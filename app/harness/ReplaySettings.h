#pragma once

#include "harness/Harness.h"
#include "harness/HeadlessMatch.h"
#include "harness/Replay.h"

#include <string>

namespace lantern {

class LogSink;

// The one place where a replay's settings meet the run's: what a recording keeps of the match or
// the plain run it records, and the match or run a replay plays again from them. A setting that
// changes how a run plays is added to both directions here, or a replay stops playing the same.

// A match's replay before its first frame: its kind, scene, level, role, bot, seed, frame
// length, give-up time and screen, and `hashEvery`.
Replay ReplayOfMatch(const HeadlessMatchDef& def, int hashEvery);
// The match a replay plays again, on `contentDir`, with its log to `logSink`.
HeadlessMatchDef MatchOfReplay(const Replay& replay, const std::string& contentDir, LogSink* logSink);

// A plain run's replay before its first frame: its scene, seed, frame length and screen.
Replay ReplayOfFrames(const HarnessDef& def, int hashEvery);
// The plain run a replay plays again.
HarnessDef FramesOfReplay(const Replay& replay, const std::string& contentDir, LogSink* logSink);

} // namespace lantern
