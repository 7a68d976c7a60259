#include "lantern/Command.h"

#include "lantern/AutoplayCommand.h"
#include "lantern/BatchSimulation.h"
#include "lantern/BenchFramesCommand.h"
#include "lantern/CommandLine.h"
#include "lantern/GalleryCommand.h"
#include "lantern/GameApp.h"
#include "lantern/MatchCommand.h"
#include "lantern/PlayCommand.h"
#include "lantern/RecordCommand.h"
#include "lantern/ReplayCommand.h"
#include "lantern/Soak.h"
#include "lantern/StartupTimeCommand.h"

namespace lantern {

const std::vector<Command>& Commands() {
    // The headless tools first, each with harnesses of its own; then the modes that play the
    // window game, the plain game last.
    static const std::vector<Command> commands = {
        {"record", [](const LaunchOptions& o) { return !o.recordPath.empty(); }, RecordRun},
        {"replay", [](const LaunchOptions& o) { return !o.replayPath.empty(); }, ReplayRun},
        {"simulate", [](const LaunchOptions& o) { return o.simulate; },
         [](GameApp& app) { return BatchSimulation(app.Options(), GameApp::ProgramFile()).Run(); }},
        {"soak", [](const LaunchOptions& o) { return o.soak; },
         [](GameApp& app) { return Soak(app.Options()).Run(); }},
        {"match", [](const LaunchOptions& o) { return !o.matchRole.empty() && o.headless; }, PlayMatches},
        {"autoplay headless", [](const LaunchOptions& o) { return o.autoplay && o.headless; },
         AutoplayHeadless},
        {"gallery",
         [](const LaunchOptions& o) { return !o.galleryPath.empty() || !o.galleryMapsPath.empty(); },
         DrawGallery},
        {"startup-time", [](const LaunchOptions& o) { return o.startupTime; }, TimeStartup},
        {"bench-frames", [](const LaunchOptions& o) { return o.benchFrames.has_value(); }, BenchFrames},
        {"autoplay", [](const LaunchOptions& o) { return o.autoplay; }, Autoplay},
        {"play", [](const LaunchOptions&) { return true; }, Play},
    };
    return commands;
}

} // namespace lantern
