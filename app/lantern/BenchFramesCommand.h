#pragma once

namespace lantern {

class GameApp;

// `lantern --bench-frames N [--demo | --match ROLE]`: runs N frames of the window game as fast as
// the machine draws them, after 30 warm-up frames, and prints the frame time's median and p99,
// the time outside drawing, the draw calls and triangles of a frame and the peak memory.
// Without a window it plays headless instead. The exit status is 0, or 2 when the first scene
// cannot be loaded.
int BenchFrames(GameApp& app);

} // namespace lantern
