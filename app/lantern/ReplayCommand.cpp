#include "lantern/ReplayCommand.h"

#include "harness/ReplayPlayer.h"
#include "lantern/GameApp.h"

#include <cstdio>

namespace lantern {

void PrintRun(const std::string& reportLine, uint64_t hash, int frames) {
    if (!reportLine.empty()) {
        std::printf("%s\n", reportLine.c_str());
    }
    std::printf("world hash 0x%016llx after %d frames\n", static_cast<unsigned long long>(hash), frames);
}

int ReplayRun(GameApp& app) {
    const LaunchOptions& options = app.Options();
    std::string error;
    std::optional<Replay> replay = LoadReplay(options.replayPath, error);
    if (!replay) {
        std::fprintf(stderr, "lantern: %s\n", error.c_str());
        return 2;
    }
    ReplayOutcome outcome = PlayReplay(*replay, options.contentDir, app.Sink());
    PrintRun(outcome.reportLine, outcome.finalHash, outcome.frames);
    std::fprintf(stderr, "lantern: %s\n", outcome.Describe(*replay).c_str());
    return outcome.same ? 0 : 1;
}

} // namespace lantern
