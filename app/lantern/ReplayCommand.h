#pragma once

#include <cstdint>
#include <string>

namespace lantern {

class GameApp;

// `lantern --headless --replay FILE`: plays a replay back, prints the same two lines as its
// recording did, and a third on standard error that says whether the run matched, or where it
// parted from it. The exit status is 0 when it matched, 1 when it did not, 2 when the file
// cannot be read.
int ReplayRun(GameApp& app);

// The two lines a recorded or replayed run prints: a match's JSON line (none for a plain run)
// and the world's hash after its last frame.
void PrintRun(const std::string& reportLine, uint64_t hash, int frames);

} // namespace lantern
