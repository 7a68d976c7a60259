#pragma once

namespace lantern {

class GameApp;

// `lantern [--demo] [--match ROLE [--level L]] [--frames N [--screenshot FILE]] ...`: the game
// itself in a window: the start-up scene (or the demo level, or a match at once) until the
// window closes or N frames have run. Headless, or without a display, it runs N frames of the
// first scene instead (300 when none are asked for), printing the world's hash with --hash.
// The exit status is 0, or 2 when the first scene cannot be loaded or the screenshot written.
int Play(GameApp& app);
// What the game does when there is no window to play in: headless autoplay with --autoplay,
// else a headless run of --frames frames.
int PlayWithoutWindow(GameApp& app);

} // namespace lantern
