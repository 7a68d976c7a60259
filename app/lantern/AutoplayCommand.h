#pragma once

namespace lantern {

class AutoPlayer;
class GameApp;

// `lantern --autoplay [--matches K] [--seed S] [--store PATH]`: the built-in player plays the
// whole game through its screens, K matches, printing one JSON line per match, and the game
// ends after them: headless (or without a display) on a harness, else in the window, tapping
// the window game's screens. The exit status is 0, or 2 when the game cannot start or the
// player gave up.
int Autoplay(GameApp& app);
// The same on a headless harness, whatever the options say about a window.
int AutoplayHeadless(GameApp& app);
// The exit status once the built-in player is done: 2, after a line, when it gave up.
int AutoplayStatus(const AutoPlayer& player);

} // namespace lantern
