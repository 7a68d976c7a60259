#include "harness/HeadlessMatch.h"
#include "support/CapturingLogSink.h"

#include "core/Engine.h"
#include "core/Log.h"
#include "data/DynamicDataController.h"
#include "harness/Harness.h"
#include "level/BoostSpeed.h"
#include "level/Door.h"
#include "level/Paint.h"
#include "level/Token.h"

#include <gmock/gmock.h>

namespace lantern {
namespace {

using GameType = GameManager::GameType;

// Plays seeded matches on the first level: the player's character stands still, five computer
// characters play the other side.
class LevelMatchTest : public ::testing::Test {
protected:
    MatchReport Play(GameType role, uint32_t seed) {
        MatchReport report = PlayHeadlessMatch({.role = role, .seed = seed, .bot = false, .logSink = &sink});
        EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
        sink.lines.clear();
        return report;
    }

    CapturingLogSink sink;
};

TEST_F(LevelMatchTest, ComputerCharactersPlayAMatchToItsVerdictInEitherRole) {
    int hiderWins = 0;
    int seekerWins = 0;
    int rescues = 0;
    for (GameType role : {GameType::Seek, GameType::Hide}) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            MatchReport report = Play(role, seed);
            SCOPED_TRACE(report.ToJson());
            ASSERT_TRUE(report.started);
            ASSERT_TRUE(report.ended);
            EXPECT_LE(report.length, 35.001);
            if (role == GameType::Seek) {
                EXPECT_EQ(report.seeker, "Player");
            } else {
                EXPECT_THAT(report.seeker, ::testing::StartsWith("Enemy "));
            }
            int count = 0;
            bool playerCaught = false;
            for (const MatchEvent& event : report.events) {
                EXPECT_GE(event.time, 4.999) << "nothing is caught before the cone comes on";
                EXPECT_LE(event.time, report.length + 1e-6);
                EXPECT_NE(event.character, report.seeker);
                if (event.kind == "catch") {
                    EXPECT_EQ(event.by, report.seeker);
                    count += 1;
                } else {
                    EXPECT_NE(event.by, report.seeker) << "only a free hider frees a caged one";
                    count -= 1;
                    rescues += 1;
                }
                playerCaught = playerCaught || (event.kind == "catch" && event.character == "Player");
            }
            EXPECT_EQ(report.caught, count);
            bool allCaught = role == GameType::Seek && report.caught == 5;
            bool early = report.length < 34.999;
            EXPECT_EQ(early, playerCaught || allCaught) << "only these end a match before time-up";
            EXPECT_EQ(report.seekerWin, playerCaught || allCaught || report.caught > 3);
            (report.seekerWin ? seekerWins : hiderWins) += 1;
        }
    }
    EXPECT_GT(seekerWins, 0);
    EXPECT_GT(hiderWins, 0);
    EXPECT_GT(rescues, 0);
}

TEST_F(LevelMatchTest, TheSameSeedReplaysTheSameMatch) {
    for (GameType role : {GameType::Seek, GameType::Hide}) {
        std::string first = Play(role, 11).ToJson();
        EXPECT_EQ(Play(role, 11).ToJson(), first);
        EXPECT_NE(Play(role, 12).ToJson(), first);
    }
}

// A headless match plays the level the way the game does: saved progress is there, so the
// level's generator places the record's items, and the match still runs to its verdict.
TEST_F(LevelMatchTest, AMatchOnALevelPlacesThatLevelsItems) {
    // The first and the last record, each on the map its record names; coins and big coins are
    // both tokens.
    for (auto [level, map] : {std::pair{1, "Level 1"}, std::pair{12, "Level 3"}}) {
        SCOPED_TRACE(level);
        HeadlessMatch match({.role = GameType::Hide, .seed = 5, .level = level, .logSink = &sink});
        ASSERT_TRUE(match.Load()) << sink.ErrorsJoined();
        EXPECT_EQ(match.Report().map, map);
        const LevelData* record = DynamicDataController::Ins->CurrentLevelData();
        ASSERT_NE(record, nullptr);
        ASSERT_GT(record->coin, 0);
        Engine& engine = match.Game().GetEngine();
        EXPECT_EQ(engine.FindAll<Token>().size(), static_cast<size_t>(record->coin + record->diamond));
        EXPECT_EQ(engine.FindAll<BoostSpeed>().size(), static_cast<size_t>(record->speed));
        EXPECT_EQ(engine.FindAll<Door>().size(), static_cast<size_t>(record->door));
        EXPECT_EQ(engine.FindAll<Paint>().size(), static_cast<size_t>(record->pond));
        match.Play();
        EXPECT_TRUE(match.Report().ended) << match.Report().ToJson();
        EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
    }
    HeadlessMatch beyond({.role = GameType::Hide, .seed = 5, .level = 13, .logSink = &sink});
    EXPECT_FALSE(beyond.Load()) << "a level the list does not hold is not played";
    EXPECT_THAT(sink.ErrorsJoined(), ::testing::HasSubstr("holds no level 13"));
}

} // namespace
} // namespace lantern
