#pragma once

#include "lantern/CommandLine.h"

namespace lantern {

class LogSink;

// `lantern --headless --record FILE`: plays a match (with --role or --match, on --level, from
// --seed) or a plain run of --frames frames, prints its JSON line (a match's) and its world hash,
// and saves a replay of it. The exit status is 0, or 2 when the level or the file cannot be made.
int RecordRun(const LaunchOptions& options, LogSink* logSink);

// `lantern --headless --replay FILE`: plays a replay back, prints the same two lines as its
// recording did, and a third on standard error that says whether the run matched, or where it
// parted from it. The exit status is 0 when it matched, 1 when it did not, 2 when the file
// cannot be read.
int ReplayRun(const LaunchOptions& options, LogSink* logSink);

} // namespace lantern
