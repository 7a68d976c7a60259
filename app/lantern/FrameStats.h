#pragma once

#include "gl/GlFrameStats.h"

#include <string>
#include <vector>

namespace lantern {

// Frame times of a benchmark run, and the figures printed from them.
class FrameStats {
public:
    // [Units: ms] one frame's wall time and the part of it spent outside drawing.
    void Add(double frameMs, double cpuWithoutDrawMs);

    int Count() const { return static_cast<int>(frames.size()); }
    double MedianFrameMs() const { return Percentile(frames, 0.5); }
    double P99FrameMs() const { return Percentile(frames, 0.99); }
    double MedianCpuWithoutDrawMs() const { return Percentile(cpuWithoutDraw, 0.5); }
    // The figures' lines, one a figure, of the frames counted so far, drawn at `width` x
    // `height` with the draw calls and triangles of the last one (`drawn`). The memory line is
    // each build's own.
    std::string Report(int width, int height, const GlFrameStats& drawn) const;

    // [Limit: share 0 to 1] the nearest-rank percentile; 0 for no values.
    static double Percentile(std::vector<double> values, double share);

private:
    std::vector<double> frames;
    std::vector<double> cpuWithoutDraw;
};

// [Units: MB] the process's peak resident memory so far.
double PeakResidentMegabytes();

} // namespace lantern
