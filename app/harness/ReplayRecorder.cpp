#include "harness/ReplayRecorder.h"

#include "harness/ReplaySettings.h"
#include "harness/WorldHash.h"

namespace lantern {

void ReplayRecorder::AfterFrame(Harness& game) {
    const int frame = game.FrameCount() - 1;
    const std::vector<InputEvent>& events = game.Input().LastDelivered();
    if (!events.empty()) {
        replay.input.push_back({frame, events});
    }
    if ((frame + 1) % replay.hashEvery == 0) {
        replay.trail.push_back({frame, HashWorld(game.GetEngine())});
    }
}

void ReplayRecorder::Finish(int frames, uint64_t finalHash) {
    replay.frames = frames;
    replay.finalHash = finalHash;
    if (frames > 0 && (replay.trail.empty() || replay.trail.back().frame != frames - 1)) {
        replay.trail.push_back({frames - 1, finalHash});
    }
}

Replay RecordMatch(HeadlessMatchDef def, int hashEvery, MatchReport& report) {
    Replay replay = ReplayOfMatch(def, hashEvery);
    ReplayRecorder recorder(replay);
    def.afterFrame = [&recorder](Harness& game) { recorder.AfterFrame(game); };
    report = PlayHeadlessMatch(def);
    recorder.Finish(report.frames, report.worldHash);
    replay.reportLine = report.ToJson();
    return replay;
}

Replay RecordFrames(const HarnessDef& def, int frames, int hashEvery,
                    const std::function<void(int frame, ScriptedInput& input)>& script) {
    Replay replay = ReplayOfFrames(def, hashEvery);
    ReplayRecorder recorder(replay);
    Harness game(def);
    if (!game.Start()) {
        return replay;
    }
    for (int frame = 0; frame < frames; ++frame) {
        if (script) {
            script(frame, game.Input());
        }
        game.Step(1);
        recorder.AfterFrame(game);
    }
    recorder.Finish(game.FrameCount(), HashWorld(game.GetEngine()));
    return replay;
}

} // namespace lantern
