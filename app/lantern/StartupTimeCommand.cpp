#include "lantern/StartupTimeCommand.h"

#include "lantern/GameApp.h"
#include "lantern/StartupClock.h"

#include <chrono>
#include <cstdio>

namespace lantern {

int TimeStartup(GameApp& app) {
    if (!app.OpenWindow()) {
        std::fprintf(stderr, "lantern: --startup-time needs a window to time\n");
        return 2;
    }
    if (!app.StartGame()) {
        return 2;
    }
    StartupClock clock(app.Launched());
    // [Units: s] a launch that has not reached the home screen by then is reported as failed.
    constexpr double GIVE_UP_SECONDS = 60;
    while (app.RunFrame()) {
        clock.AfterFrame(app.FramesRun() - 1);
        if (clock.HomeTakesTaps()) {
            std::printf("%s\n", clock.Report().c_str());
            return 0;
        }
        std::chrono::duration<double> sinceLaunch = std::chrono::steady_clock::now() - app.Launched();
        if (sinceLaunch.count() > GIVE_UP_SECONDS) {
            break;
        }
    }
    std::fprintf(stderr, "lantern: the home screen did not take taps within %.0f s of the launch\n",
                 GIVE_UP_SECONDS);
    return 2;
}

} // namespace lantern
