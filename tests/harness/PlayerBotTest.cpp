#include "harness/HeadlessMatch.h"

#include "core/Log.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

using GameType = GameManager::GameType;

// Seeded matches on every map, the bot in the player's seat against five computer characters,
// next to the same matches with the player's character standing still.
struct BotRecord {
    int wins = 0;
    int playerRescues = 0;
    double length = 0;
    int coins = 0;
};

BotRecord PlaySeeds(const std::string& scene, GameType role, bool bot, CapturingLogSink& sink) {
    BotRecord record;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
        MatchReport report =
            PlayHeadlessMatch({.scene = scene, .role = role, .seed = seed, .bot = bot, .logSink = &sink});
        EXPECT_TRUE(report.ended) << report.ToJson();
        EXPECT_EQ(sink.CountErrors(), 0) << sink.ErrorsJoined();
        sink.lines.clear();
        bool playerWins = report.seekerWin == (role == GameType::Seek);
        record.wins += playerWins ? 1 : 0;
        record.length += report.length;
        record.coins += report.coins;
        for (const MatchEvent& event : report.events) {
            record.playerRescues += event.kind == "rescue" && event.by == "Player" ? 1 : 0;
        }
    }
    return record;
}

TEST(PlayerBotTest, TheBotPlaysEitherRoleOnEveryMapBetterThanAPlayerStandingStill) {
    for (const char* scene : {"Level 1", "Level 2", "Level 3"}) {
        SCOPED_TRACE(scene);
        CapturingLogSink sink;
        BotRecord seeking = PlaySeeds(scene, GameType::Seek, true, sink);
        BotRecord standingSeeker = PlaySeeds(scene, GameType::Seek, false, sink);
        EXPECT_GE(seeking.wins, standingSeeker.wins);
        EXPECT_LT(seeking.length, standingSeeker.length) << "it sweeps toward the hiders, so it wins sooner";
        EXPECT_GE(seeking.wins, 2);
        EXPECT_GE(seeking.coins, 200 * seeking.wins) << "its wins, and the coins it runs over";

        BotRecord hiding = PlaySeeds(scene, GameType::Hide, true, sink);
        BotRecord standingHider = PlaySeeds(scene, GameType::Hide, false, sink);
        EXPECT_GT(hiding.length, standingHider.length) << "it runs from the seeker";
    }
}

TEST(PlayerBotTest, AHidingBotFreesCagedFriendsAndIsPaidForIt) {
    CapturingLogSink sink;
    BotRecord hiding = PlaySeeds("Level 1", GameType::Hide, true, sink);
    EXPECT_GT(hiding.playerRescues, 0);
    EXPECT_GE(hiding.coins, 5 * hiding.playerRescues);
}

TEST(PlayerBotTest, TheSameSeedReplaysTheSameBotMatch) {
    for (GameType role : {GameType::Seek, GameType::Hide}) {
        std::string first = PlayHeadlessMatch({.role = role, .seed = 21}).ToJson();
        EXPECT_EQ(PlayHeadlessMatch({.role = role, .seed = 21}).ToJson(), first);
    }
}

} // namespace
} // namespace lantern
