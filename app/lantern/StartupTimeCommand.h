#pragma once

namespace lantern {

class GameApp;

// `lantern --startup-time`: runs the window game from its launch until the home screen is shown
// and takes a tap, prints the times of the way there (StartupClock.h) and quits. The exit status
// is 0, or 2 when there is no window or the home screen took no taps within 60 s.
int TimeStartup(GameApp& app);

} // namespace lantern
