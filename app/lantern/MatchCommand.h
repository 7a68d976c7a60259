#pragma once

namespace lantern {

class GameApp;

// `lantern --headless --match seek|hide [--matches K] [--seed S] [--level L]`: plays K matches
// on level record L, each on a freshly loaded level with the seeds S, S+1, ..., the built-in bot
// in the player's seat, and prints one JSON line per match. The exit status is 0, or 2 when no
// match could be played. (A match in a window is the plain game's: PlayCommand.h.)
int PlayMatches(GameApp& app);

} // namespace lantern
