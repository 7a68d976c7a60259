#include "harness/ReplaySettings.h"

namespace lantern {

Replay ReplayOfMatch(const HeadlessMatchDef& def, int hashEvery) {
    return Replay{.kind = Replay::Kind::Match,
                  .scene = def.scene,
                  .level = def.level,
                  .role = def.role,
                  .bot = def.bot,
                  .seed = def.seed,
                  .frameSeconds = def.frameSeconds,
                  .maxSeconds = def.maxSeconds,
                  .screenSize = def.input.screenSize,
                  .hashEvery = hashEvery};
}

HeadlessMatchDef MatchOfReplay(const Replay& replay, const std::string& contentDir, LogSink* logSink) {
    return HeadlessMatchDef{.contentDir = contentDir,
                            .scene = replay.scene,
                            .role = replay.role,
                            .seed = replay.seed,
                            .frameSeconds = replay.frameSeconds,
                            .maxSeconds = replay.maxSeconds,
                            .bot = replay.bot,
                            .level = replay.level,
                            .input = ScriptedInputDef{.screenSize = replay.screenSize},
                            .logSink = logSink};
}

Replay ReplayOfFrames(const HarnessDef& def, int hashEvery) {
    return Replay{.kind = Replay::Kind::Frames,
                  .scene = def.firstScene,
                  .seed = def.seed,
                  .frameSeconds = def.frameSeconds,
                  .screenSize = def.input.screenSize,
                  .hashEvery = hashEvery};
}

HarnessDef FramesOfReplay(const Replay& replay, const std::string& contentDir, LogSink* logSink) {
    return HarnessDef{.contentDir = contentDir,
                      .firstScene = replay.scene,
                      .seed = replay.seed,
                      .frameSeconds = replay.frameSeconds,
                      .input = ScriptedInputDef{.screenSize = replay.screenSize},
                      .logSink = logSink};
}

} // namespace lantern
