/*
 * Collects frame times and picks percentiles from a sorted copy, leaving the stored order alone.
 */
#include "lantern/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace lantern {

void FrameStats::Add(double frameMs, double cpuWithoutDrawMs) {
    frames.push_back(frameMs);
    cpuWithoutDraw.push_back(cpuWithoutDrawMs);
}

double FrameStats::Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // For ten values, 0.5 gives rank 5 and 0.99 gives ceil(9.9) = 10, the largest. The clamp lifts
    // rank 0, from a share of 0, to 1.
    size_t rank = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    rank = std::clamp<size_t>(rank, 1, values.size());
    return values[rank - 1];
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace lantern
