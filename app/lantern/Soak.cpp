#include "lantern/Soak.h"

#include "content/DocumentShelf.h"
#include "harness/Harness.h"
#include "harness/HeadlessMatch.h"
#include "lantern/BatchSimulation.h"
#include "lantern/ErrorCountingSink.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>

#include <unistd.h>

namespace lantern {

namespace {

// Resident memory under AddressSanitizer includes its quarantine of freed blocks, which fills
// up over a long run by design: there the figures are shown but not judged, and its own leak
// check at exit stands in for them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool MEMORY_IS_JUDGED = false;
#else
constexpr bool MEMORY_IS_JUDGED = true;
#endif

double MeanMegabytes(std::vector<size_t>::const_iterator first, std::vector<size_t>::const_iterator last) {
    const double sum = std::accumulate(first, last, 0.0);
    return sum / static_cast<double>(last - first) / (1024.0 * 1024.0);
}

} // namespace

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t total = 0;
    size_t residentPages = 0;
    if (!(statm >> total >> residentPages)) {
        return 0;
    }
    return residentPages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

bool Soak::JudgeMemory() const {
    const int window = std::clamp(static_cast<int>(resident.size()) / 10, 1, MEMORY_WINDOW);
    const double first = MeanMegabytes(resident.begin(), resident.begin() + window);
    const double last = MeanMegabytes(resident.end() - window, resident.end());
    const double growth = first > 0 ? (last - first) / first : 0;
    const bool flat = first > 0 && growth <= MEMORY_SLACK;
    std::printf(
        "soak: resident memory %.1f MB over the first %d matches, %.1f MB over the last %d (%+.1f %%)%s\n",
        first, window, last, window, growth * 100,
        !MEMORY_IS_JUDGED ? ", not judged under AddressSanitizer"
        : flat            ? ", flat"
                          : ", growing");
    return flat || !MEMORY_IS_JUDGED;
}

int Soak::Run() {
    std::string error;
    const int level = options.level.value_or(1);
    const std::string scene = LevelSceneOf(options.contentDir, level, error);
    if (scene.empty()) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    ErrorCountingSink sink("lantern: ");
    // Match after match loads the same level: its file is read and parsed once.
    Harness game({.contentDir = options.contentDir,
                  .contentShelf = std::make_shared<DocumentShelf>(),
                  .firstScene = HEADLESS_SERVICES_SCENE,
                  .seed = options.seed,
                  .logSink = &sink});
    if (!game.Start() || !StartHeadlessServices(game)) {
        return 2;
    }
    const bool drawProgress = isatty(STDERR_FILENO) == 1;
    int unfinished = 0;
    int seekerWins = 0;
    for (int match = 0; match < options.matches; ++match) {
        const GameManager::GameType role =
            options.role.value_or(match % 2 == 0 ? GameManager::GameType::Seek : GameManager::GameType::Hide);
        MatchReport report = PlayMatchAgain(game, {.scene = scene,
                                                   .role = role,
                                                   .seed = options.seed + static_cast<uint32_t>(match),
                                                   .level = level});
        if (!report.started) {
            std::fprintf(stderr, "lantern: match %d on '%s' could not be started\n", match, scene.c_str());
            return 2;
        }
        unfinished += report.ended ? 0 : 1;
        seekerWins += report.seekerWin ? 1 : 0;
        resident.push_back(ResidentBytes());
        if (drawProgress && (match + 1) % 100 == 0) {
            std::fprintf(stderr, "\rsoak: %d/%d matches", match + 1, options.matches);
        }
    }
    if (drawProgress) {
        std::fputc('\n', stderr);
    }
    std::printf("soak: %d matches on %s, %d won by the seeker's side, %d unfinished, %d error lines\n",
                options.matches, scene.c_str(), seekerWins, unfinished, sink.Errors());
    const bool memoryFlat = JudgeMemory();
    return unfinished == 0 && sink.Errors() == 0 && memoryFlat ? 0 : 1;
}

} // namespace lantern
