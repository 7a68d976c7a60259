#include "lantern/MatchCommand.h"

#include "content/DocumentShelf.h"
#include "harness/HeadlessMatch.h"
#include "lantern/ErrorCountingSink.h"
#include "lantern/GameApp.h"

#include <cstdio>
#include <memory>

namespace lantern {

int PlayMatches(GameApp& app) {
    const LaunchOptions& options = app.Options();
    ErrorCountingSink errorsOnly(ERROR_LINE_PREFIX);
    GameManager::GameType role =
        options.matchRole == "hide" ? GameManager::GameType::Hide : GameManager::GameType::Seek;
    // The matches play on the same unchanging content folder: each file is parsed once.
    auto shelf = std::make_shared<DocumentShelf>();
    for (int k = 0; k < options.matches; ++k) {
        // Seeds past the largest wrap round to 0, so every K plays.
        uint32_t seed = options.seed + static_cast<uint32_t>(k);
        MatchReport report = PlayHeadlessMatch({.contentDir = options.contentDir,
                                                .contentShelf = shelf,
                                                .role = role,
                                                .seed = seed,
                                                .level = options.level.value_or(1),
                                                .logSink = app.Sink() != nullptr ? app.Sink() : &errorsOnly});
        if (!report.started) {
            std::fprintf(stderr, "lantern: no match could be played (see the lines above)\n");
            return 2;
        }
        std::printf("%s\n", report.ToJson().c_str());
        std::fflush(stdout);
    }
    return 0;
}

} // namespace lantern
