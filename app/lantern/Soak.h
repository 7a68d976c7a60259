#pragma once

#include "lantern/CommandLine.h"

#include <cstddef>
#include <vector>

namespace lantern {

// [Units: bytes] the process's resident memory, from /proc/self/statm; 0 when it cannot be read.
size_t ResidentBytes();

// `lantern --headless --soak --matches N`: plays N matches back to back in one engine, loading
// the level afresh for each as the game does between matches (roles alternate unless one is
// named, seeds count up from --seed), and fails when any error line is logged, a match does not
// reach its verdict, or resident memory grows: the mean over the last thousand matches (a tenth
// of a shorter run) must stay within 5 % of the mean over the first thousand.
class Soak {
public:
    // [Limit: 0 to 1] the growth of resident memory that still counts as flat.
    static constexpr double MEMORY_SLACK = 0.05;
    static constexpr int MEMORY_WINDOW = 1000;

    explicit Soak(LaunchOptions options) : options(std::move(options)) {}

    // The process's exit status: 0 when the soak held, 1 when it did not, 2 when the level list or
    // the level cannot be loaded.
    int Run();

private:
    bool JudgeMemory() const;

    LaunchOptions options;
    std::vector<size_t> resident;
};

} // namespace lantern
