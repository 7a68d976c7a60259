#include "harness/ReplayPlayer.h"
#include "harness/ReplayRecorder.h"
#include "harness/ReplaySettings.h"
#include "support/CapturingLogSink.h"

#include "core/Log.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace lantern {
namespace {

using GameType = GameManager::GameType;

constexpr Vec2 STICK_CENTRE{540, 300};
constexpr int HASH_EVERY = 10;

// A finger on the stick that circles for a while and lets go, then a key held: enough input
// that a replay which dropped or changed any of it would walk somewhere else.
void Steer(int frame, ScriptedInput& input) {
    if (frame == 20) {
        input.BeginTouch(0, STICK_CENTRE);
    } else if (frame > 20 && frame < 400) {
        float angle = static_cast<float>(frame) * 0.02f;
        input.MoveTouch(0, STICK_CENTRE + Vec2{100 * std::cos(angle), 100 * std::sin(angle)});
    } else if (frame == 400) {
        input.EndTouch(0);
    } else if (frame == 450) {
        input.PressKey(Key::W);
    } else if (frame == 560) {
        input.ReleaseKey(Key::W);
    }
}

Replay RecordDemo(CapturingLogSink& log) {
    return RecordFrames({.firstScene = "Demo", .seed = 5, .logSink = &log}, 600, HASH_EVERY, Steer);
}

Replay RoundTrip(const Replay& replay) {
    std::string error;
    std::optional<Replay> decoded = DecodeReplay(EncodeReplay(replay), error);
    EXPECT_TRUE(decoded.has_value()) << error;
    return decoded.value_or(Replay{});
}

TEST(ReplayTest, ARecordedDemoRunReplaysThroughItsFileToTheSameWorld) {
    CapturingLogSink log;
    Replay recorded = RecordDemo(log);
    ASSERT_EQ(recorded.frames, 600);
    EXPECT_FALSE(recorded.input.empty());
    EXPECT_EQ(recorded.trail.size(), 60u);
    EXPECT_EQ(recorded.trail.back().frame, 599);
    EXPECT_EQ(recorded.trail.back().hash, recorded.finalHash);

    ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(SaveReplay(recorded, folder.File("demo.replay"), error)) << error;
    std::optional<Replay> loaded = LoadReplay(folder.File("demo.replay"), error);
    ASSERT_TRUE(loaded.has_value()) << error;
    ReplayOutcome outcome = PlayReplay(*loaded, "", &log);
    EXPECT_TRUE(outcome.same) << outcome.Describe(*loaded);
    EXPECT_EQ(outcome.finalHash, recorded.finalHash);
    EXPECT_EQ(outcome.frames, 600);
    EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();
}

TEST(ReplayTest, AReplayWhoseRunPartsFromItsRecordingNamesTheFirstDifferingFrame) {
    CapturingLogSink log;
    Replay recorded = RecordDemo(log);
    // As if another build read the same input differently from frame 200 on: the finger is
    // somewhere else, so the stick steers elsewhere.
    Replay changed = recorded;
    for (ReplayInputFrame& frame : changed.input) {
        for (InputEvent& event : frame.events) {
            if (frame.frame >= 200 && event.kind == InputEventKind::TouchMoved) {
                event.position = STICK_CENTRE + Vec2{-100, 0};
            }
        }
    }
    ReplayOutcome outcome = PlayReplay(changed, "", &log);
    std::string said = outcome.Describe(changed);
    EXPECT_FALSE(outcome.same);
    EXPECT_NE(outcome.finalHash, recorded.finalHash);
    EXPECT_GE(outcome.firstDifferingFrame, 200) << said;
    EXPECT_LT(outcome.firstDifferingFrame, 200 + 2 * HASH_EVERY) << said;
    EXPECT_EQ(outcome.lastAgreeingFrame, outcome.firstDifferingFrame - HASH_EVERY) << said;
    EXPECT_NE(said.find("first differing frame " + std::to_string(outcome.firstDifferingFrame)),
              std::string::npos)
        << said;
}

// The player's character steered by the built-in bot (which moves the joystick through its
// handlers, so the file holds no input for it) or by recorded input alone: either replays from
// its file to the same line and hash. Played back with the other steering, the same file says
// where the world parted from it.
TEST(ReplayTest, RecordedMatchesReplayWhetherTheBotOrTheInputSteers) {
    for (GameType role : {GameType::Seek, GameType::Hide}) {
        for (bool bot : {true, false}) {
            CapturingLogSink log;
            MatchReport report;
            HeadlessMatchDef def{.role = role, .seed = 21, .bot = bot, .level = 1, .logSink = &log};
            if (!bot) {
                def.beforeFrame = [](Harness& game) { Steer(game.FrameCount(), game.Input()); };
            }
            Replay recorded = RecordMatch(def, HASH_EVERY, report);
            SCOPED_TRACE(recorded.reportLine);
            ASSERT_TRUE(report.ended);
            EXPECT_EQ(recorded.bot, bot);
            EXPECT_EQ(recorded.reportLine, report.ToJson());
            EXPECT_EQ(recorded.frames, report.frames);
            EXPECT_EQ(recorded.input.empty(), bot);

            Replay loaded = RoundTrip(recorded);
            ReplayOutcome outcome = PlayReplay(loaded, "", &log);
            EXPECT_TRUE(outcome.same) << outcome.Describe(loaded);
            EXPECT_EQ(outcome.reportLine, recorded.reportLine);
            EXPECT_EQ(outcome.finalHash, recorded.finalHash);
            EXPECT_EQ(log.CountErrors(), 0) << log.ErrorsJoined();

            Replay otherSteering = loaded;
            otherSteering.bot = !bot;
            ReplayOutcome parted = PlayReplay(otherSteering, "", &log);
            std::string said = parted.Describe(otherSteering);
            EXPECT_FALSE(parted.same) << said;
            ASSERT_GE(parted.firstDifferingFrame, 0) << said;
            EXPECT_NE(said.find("first differing frame " + std::to_string(parted.firstDifferingFrame)),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find(bot ? "recorded input alone" : "the bot and the recorded input"),
                      std::string::npos)
                << said;
        }
    }
}

TEST(ReplayTest, AMatchThatEndsDifferentlySaysSoEvenWhenNoMarkWasReached) {
    CapturingLogSink log;
    MatchReport report;
    Replay recorded = RecordMatch({.role = GameType::Hide, .seed = 3, .logSink = &log}, 100000, report);
    ASSERT_EQ(recorded.trail.size(), 1u) << "only the last frame";
    Replay other = recorded;
    other.seed = 4;
    ReplayOutcome outcome = PlayReplay(other, "", &log);
    EXPECT_FALSE(outcome.same);
    EXPECT_NE(outcome.Describe(other).find("differs from its recording"), std::string::npos);
}

TEST(ReplayTest, EverySettingThatChangesARunComesBackFromItsReplay) {
    // Every value differs from its default, so a setting dropped on either way shows.
    const HeadlessMatchDef match{.scene = "Level 2",
                                 .role = GameType::Hide,
                                 .seed = 77,
                                 .frameSeconds = 1.0f / 30.0f,
                                 .maxSeconds = 45,
                                 .bot = false,
                                 .level = 5,
                                 .input = {.screenSize = {720, 1280}}};
    const HeadlessMatchDef again = MatchOfReplay(RoundTrip(ReplayOfMatch(match, HASH_EVERY)), "c", nullptr);
    EXPECT_EQ(again.contentDir, "c");
    EXPECT_EQ(again.scene, match.scene);
    EXPECT_EQ(again.role, match.role);
    EXPECT_EQ(again.seed, match.seed);
    EXPECT_EQ(again.frameSeconds, match.frameSeconds);
    EXPECT_EQ(again.maxSeconds, match.maxSeconds);
    EXPECT_EQ(again.bot, match.bot);
    EXPECT_EQ(again.level, match.level);
    EXPECT_EQ(again.input.screenSize, match.input.screenSize);

    const HarnessDef frames{
        .firstScene = "Demo", .seed = 9, .frameSeconds = 1.0f / 50.0f, .input = {.screenSize = {600, 800}}};
    const Replay replayed = RoundTrip(ReplayOfFrames(frames, HASH_EVERY));
    EXPECT_EQ(replayed.kind, Replay::Kind::Frames);
    const HarnessDef runAgain = FramesOfReplay(replayed, "c", nullptr);
    EXPECT_EQ(runAgain.firstScene, frames.firstScene);
    EXPECT_EQ(runAgain.seed, frames.seed);
    EXPECT_EQ(runAgain.frameSeconds, frames.frameSeconds);
    EXPECT_EQ(runAgain.input.screenSize, frames.input.screenSize);
}

// Every prefix of a good file, and files that are whole but say things no run can make: each
// is refused with a line that says why, and none crashes or reads past its bytes.
TEST(ReplayTest, ABadOrTruncatedFileIsRefusedWithAReason) {
    CapturingLogSink log;
    Replay recorded = RecordFrames({.firstScene = "Demo", .logSink = &log}, 60, HASH_EVERY, Steer);
    const std::string good = EncodeReplay(recorded);
    std::string error;
    ASSERT_TRUE(DecodeReplay(good, error).has_value()) << error;
    for (size_t size = 0; size < good.size(); ++size) {
        error.clear();
        EXPECT_FALSE(DecodeReplay(std::string_view(good).substr(0, size), error).has_value()) << size;
        EXPECT_FALSE(error.empty()) << size;
    }

    auto withByte = [&](size_t at, char value) {
        std::string bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // The same change in a file made whole again, so that the reader gets past the checksum.
    auto wholeWithByte = [&](size_t at, char value) {
        std::string bytes = withByte(at, value).substr(0, good.size() - 8);
        uint64_t checksum = ReplayChecksum(bytes);
        for (int i = 0; i < 8; ++i) {
            bytes.push_back(static_cast<char>(checksum >> (8 * i)));
        }
        return bytes;
    };
    // After the magic word, the version, the kind and the role.
    constexpr size_t BOT_FLAG_AT = 8 + 4 + 1 + 1;
    auto bad = [](auto change) {
        Replay replay;
        replay.frames = 10;
        change(replay);
        return EncodeReplay(replay);
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"not a replay", "{\"seed\": 1}", "not a replay"},
        {"a later version", withByte(8, 3), "format version 3"},
        {"a flipped byte", withByte(good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 0x10)),
         "damaged"},
        {"bytes after the end", good + "x", "damaged"},
        {"a negative frame length", bad([](Replay& r) { r.frameSeconds = -1; }), "out of range"},
        {"no hash spacing", bad([](Replay& r) { r.hashEvery = 0; }), "out of range"},
        {"a bot flag that is neither", wholeWithByte(BOT_FLAG_AT, 2), "out of range"},
        {"a key past the last", bad([](Replay& r) {
             r.input.push_back({1, {InputEvent::OfKey(InputEventKind::KeyPressed, Key::Count)}});
         }),
         "no input makes"},
        {"a position that is not a number", bad([](Replay& r) {
             r.input.push_back({1, {InputEvent::OfTouch(InputEventKind::TouchBegan, 0, {NAN, 0})}});
         }),
         "no input makes"},
        {"input past the run's end", bad([](Replay& r) {
             r.input.push_back({10, {InputEvent::OfKey(InputEventKind::KeyPressed, Key::W)}});
         }),
         "past the run's end"},
        {"input frames out of order", bad([](Replay& r) {
             r.input.push_back({5, {InputEvent::OfKey(InputEventKind::KeyPressed, Key::W)}});
             r.input.push_back({5, {InputEvent::OfKey(InputEventKind::KeyReleased, Key::W)}});
         }),
         "out of order"},
        {"a scene name that is not text", bad([](Replay& r) { r.scene = "Level \xC3("; }),
         "scene name is not UTF-8"},
        {"a report line that is not text", bad([](Replay& r) { r.reportLine = "{\"map\":\"\xFF\"}"; }),
         "report line is not UTF-8"},
        {"hash marks out of order", bad([](Replay& r) {
             r.trail = {{4, 1}, {2, 2}};
         }),
         "out of order"},
    };
    for (const Case& item : cases) {
        error.clear();
        EXPECT_FALSE(DecodeReplay(item.bytes, error).has_value()) << item.name;
        EXPECT_NE(error.find(item.says), std::string::npos) << item.name << ": " << error;
    }

    EXPECT_FALSE(LoadReplay(ScratchFolder().File("none.replay"), error).has_value());
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(ReplayTest, OnlyARegularFileNoLargerThanAReplayCanBeIsRead) {
    ScratchFolder folder;
    // Sparse: as large as it says without the disk space.
    const std::string huge = folder.Write("huge.replay", "LNTNRPLY");
    std::filesystem::resize_file(huge, Replay::MAX_FILE_BYTES + 1);
    std::filesystem::create_directory(folder.File("folder.replay"));
    struct Case {
        std::string path;
        const char* says;
    };
    for (const Case& c :
         {Case{folder.File("folder.replay"), "it is a folder"}, Case{"/dev/zero", "not a regular file"},
          Case{huge, "larger than a replay can be"}}) {
        std::string error;
        EXPECT_FALSE(LoadReplay(c.path, error).has_value()) << c.path;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.path << ": " << error;
    }
}

} // namespace
} // namespace lantern
