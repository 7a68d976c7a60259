#pragma once

#include "lantern/FrameStats.h"

#include <chrono>
#include <string>

namespace lantern {

class GameApp;

// Frame figures of the game in a page, measured as the desktop's --bench-frames measures them:
// a frame's wall time from the start of its step until its drawing has been carried out, and the
// part of it spent outside drawing. The first frames load and upload what the match needs and
// are not counted. The figures go to the console once, and stay readable as JSON.
class PageBenchmark {
public:
    // [Limit: >= 1] the frames to count.
    explicit PageBenchmark(int frames) : frames(frames) {}

    // Around each frame of the page's loop.
    void FrameStarted();
    void FrameEnded(GameApp& game);

    bool IsDone() const { return stats.Count() >= frames; }
    // {"frames": N, "width": W, "height": H, "medianMs": M, "p99Ms": P, "cpuOutsideDrawingMs": C,
    //  "drawCalls": D, "triangles": T, "heapMB": H}, or null before the last counted frame.
    std::string ToJson() const;

private:
    static constexpr int WARM_UP = 30;

    std::string Report() const;

    int frames;
    int seen = 0;
    FrameStats stats;
    int width = 0;
    int height = 0;
    GlFrameStats drawn;
    std::chrono::steady_clock::time_point started;
};

} // namespace lantern
