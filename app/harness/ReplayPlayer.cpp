#include "harness/ReplayPlayer.h"

#include "harness/HeadlessMatch.h"
#include "harness/ReplaySettings.h"
#include "harness/WorldHash.h"

#include <cstdio>

namespace lantern {

namespace {

std::string Hex(uint64_t value) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Who steered the player's character, so that a replay that parts from its recording says
// what it played back.
std::string Steering(const Replay& recorded) {
    if (recorded.kind != Replay::Kind::Match) {
        return "";
    }
    return recorded.bot ? " (the bot and the recorded input steering the player)"
                        : " (the recorded input alone steering the player)";
}

} // namespace

void ReplayPlayer::BeforeFrame(Harness& game) {
    const int frame = game.FrameCount();
    while (nextInput < recorded.input.size() && recorded.input[nextInput].frame < frame) {
        ++nextInput;
    }
    if (nextInput < recorded.input.size() && recorded.input[nextInput].frame == frame) {
        for (const InputEvent& event : recorded.input[nextInput].events) {
            game.Input().Deliver(event);
        }
        ++nextInput;
    }
}

void ReplayPlayer::AfterFrame(Harness& game) {
    const int frame = game.FrameCount() - 1;
    if (nextMark >= recorded.trail.size() || recorded.trail[nextMark].frame != frame) {
        return;
    }
    const ReplayHashMark& mark = recorded.trail[nextMark++];
    if (firstDifferingFrame >= 0) {
        return;
    }
    if (HashWorld(game.GetEngine()) == mark.hash) {
        lastAgreeingFrame = frame;
    } else {
        firstDifferingFrame = frame;
    }
}

void ReplayPlayer::Finish(ReplayOutcome& outcome) const {
    outcome.firstDifferingFrame = firstDifferingFrame;
    outcome.lastAgreeingFrame = lastAgreeingFrame;
    outcome.same = outcome.started && firstDifferingFrame < 0 && outcome.frames == recorded.frames &&
                   outcome.finalHash == recorded.finalHash && outcome.reportLine == recorded.reportLine;
}

std::string ReplayOutcome::Describe(const Replay& recorded) const {
    if (!started) {
        return "the replay's scene '" + recorded.scene + "' could not be loaded";
    }
    if (same) {
        return "the replay matches its recording: world hash " + Hex(finalHash) + " after " +
               std::to_string(frames) + " frames";
    }
    std::string text = "the replay" + Steering(recorded) + " differs from its recording: world hash " +
                       Hex(finalHash) + " after " + std::to_string(frames) + " frames, recorded " +
                       Hex(recorded.finalHash) + " after " + std::to_string(recorded.frames) + " frames";
    if (firstDifferingFrame >= 0) {
        text += "; first differing frame " + std::to_string(firstDifferingFrame) +
                (lastAgreeingFrame >= 0 ? " (frames up to " + std::to_string(lastAgreeingFrame) + " agree)"
                                        : " (no earlier mark agrees)");
    } else if (frames != recorded.frames) {
        text += "; every mark it reached agrees, but it ran " + std::to_string(frames) + " frames, not " +
                std::to_string(recorded.frames);
    } else if (reportLine != recorded.reportLine) {
        text += "; every hash agrees, but the report differs";
    }
    return text;
}

ReplayOutcome PlayReplay(const Replay& recorded, const std::string& contentDir, LogSink* logSink) {
    ReplayOutcome outcome;
    ReplayPlayer player(recorded);
    if (recorded.kind == Replay::Kind::Match) {
        HeadlessMatchDef match = MatchOfReplay(recorded, contentDir, logSink);
        match.beforeFrame = [&player](Harness& game) { player.BeforeFrame(game); };
        match.afterFrame = [&player](Harness& game) { player.AfterFrame(game); };
        MatchReport report = PlayHeadlessMatch(match);
        outcome.started = report.started;
        outcome.reportLine = report.ToJson();
        outcome.frames = report.frames;
        outcome.finalHash = report.worldHash;
    } else {
        Harness game(FramesOfReplay(recorded, contentDir, logSink));
        outcome.started = game.Start();
        for (int frame = 0; outcome.started && frame < recorded.frames; ++frame) {
            player.BeforeFrame(game);
            game.Step(1);
            player.AfterFrame(game);
        }
        outcome.frames = game.FrameCount();
        outcome.finalHash = outcome.started ? HashWorld(game.GetEngine()) : 0;
    }
    player.Finish(outcome);
    return outcome;
}

} // namespace lantern
