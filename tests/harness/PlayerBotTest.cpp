#include "harness/HeadlessMatch.h"
#include "support/CapturingLogSink.h"

#include "characters/EnemyControls.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "harness/Harness.h"
#include "harness/PlayerBot.h"
#include "level/FootPrint.h"
#include "render/ModelParts.h"
#include "render/ParticleEffect.h"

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

// Free hiders are not drawn while the player seeks, so the seeking bot may head for a hider
// only when a person would see it: drawn, puffing dust as it sets off, or leaving footprints,
// within the bot's view. Otherwise it sweeps the map.
TEST(PlayerBotTest, ASeekingBotGoesOnlyForHidersAPersonCouldSee) {
    int chases = 0;
    int sweeps = 0;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
        CapturingLogSink sink;
        Vec3 lastGoal;
        bool hadGoal = false;
        HeadlessMatchDef def{
            .scene = "Level 2", .role = GameType::Seek, .seed = seed, .level = 11, .logSink = &sink};
        def.afterFrame = [&](Harness& game) {
            WorldObject* player = game.GetEngine().FindWithTag("Player");
            PlayerBot* bot = player != nullptr ? player->GetComponent<PlayerBot>() : nullptr;
            if (bot == nullptr || !bot->HasGoal() || (hadGoal && Distance(bot->Goal(), lastGoal) < 1e-4f)) {
                return;
            }
            hadGoal = true;
            lastGoal = bot->Goal();
            bool onAHider = false;
            for (EnemyControls* hider : game.GetEngine().FindAll<EnemyControls>()) {
                Vec3 at = hider->GetTransform().Position();
                // The goal is where the hider stood when the bot chose it, a frame of walking ago at most.
                if (hider->IsGettingCaught() ||
                    Distance(Vec3{at.x, 0, at.z}, Vec3{lastGoal.x, 0, lastGoal.z}) > 0.1f) {
                    continue;
                }
                onAHider = true;
                const ModelParts* parts = hider->normalModel->GetComponent<ModelParts>();
                bool seen = (parts != nullptr && parts->IsVisible()) || hider->dustParticle->IsPlaying() ||
                            hider->GetComponent<FootPrint>() != nullptr;
                EXPECT_TRUE(seen) << hider->Object().Name() << " was chased unseen";
                EXPECT_LE(Distance(at, player->GetTransform().Position()), bot->viewRadius + 1e-3f);
            }
            (onAHider ? chases : sweeps) += 1;
        };
        MatchReport report = PlayHeadlessMatch(def);
        EXPECT_TRUE(report.ended) << report.ToJson();
    }
    EXPECT_GT(chases, 0);
    EXPECT_GT(sweeps, 0);
}

TEST(PlayerBotTest, TheSameSeedReplaysTheSameBotMatch) {
    for (GameType role : {GameType::Seek, GameType::Hide}) {
        std::string first = PlayHeadlessMatch({.role = role, .seed = 21}).ToJson();
        EXPECT_EQ(PlayHeadlessMatch({.role = role, .seed = 21}).ToJson(), first);
    }
}

} // namespace
} // namespace lantern
