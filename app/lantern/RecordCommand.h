#pragma once

namespace lantern {

class GameApp;

// `lantern --headless --record FILE`: plays a match (with --role or --match, on --level, from
// --seed) or a plain run of --frames frames, prints its JSON line (a match's) and its world hash,
// and saves a replay of it. The exit status is 0, or 2 when the level or the file cannot be made.
int RecordRun(GameApp& app);

} // namespace lantern
