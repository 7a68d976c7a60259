#pragma once

namespace lantern {

class GameApp;

// `lantern --autoplay [--matches K] [--seed S] [--store PATH]`: the built-in player plays the
// whole game through its screens, K matches, printing one JSON line per match. Headless (or
// without a display) it plays on a harness and ends after K matches; in a window it taps the
// window game's screens and leaves the game open. The exit status is 0, or 2 when the game
// cannot start or the player gave up.
int Autoplay(GameApp& app);
// The same on a headless harness, whatever the options say about a window.
int AutoplayHeadless(GameApp& app);

} // namespace lantern
