#include "characters/PlayerLevel.h"
#include "support/CapturingLogSink.h"

#include "core/Transform.h"

#include <gmock/gmock.h>

#include <cmath>

namespace lantern {
namespace {

using ::testing::ElementsAre;

// One frame with the stick held at a deflection, the player hiding.
struct StickCase {
    std::string what;
    Vec2 stick;
    float deadZone;
    // Empty: stands still.
    Vec3 velocity;
};

TEST(PlayerControlsTest, TheStickBeyondTheDeadZoneRunsAtOneSpeedAlongItsWorldDirection) {
    const StickCase cases[] = {
        {"resting", {0, 0}, 0.1f, {}},
        {"exactly the dead zone", {0.3f, 0.4f}, -1, {}},
        {"just past the dead zone", {0, 0.12f}, 0.1f, {0, 0, 5}},
        {"full, to the right", {1, 0}, 0.1f, {5, 0, 0}},
        {"full, down and left", {-0.6f, -0.8f}, 0.1f, {-3, 0, -4}},
        {"resting, with a dead zone below 0", {0, 0}, -0.5f, {}},
        {"a push, with a dead zone below 0", {0, 0.3f}, -0.5f, {0, 0, 5}},
    };
    for (const StickCase& each : cases) {
        SCOPED_TRACE(each.what);
        PlayerLevel level;
        level.Start(GameManager::GameType::Hide);
        level.Stick(each.stick);
        // -1: the dead zone is the stick's own deflection, whatever rounding made of it.
        level.player->joystickDeadZone =
            each.deadZone == -1 ? level.joystick->Direction().Length() : each.deadZone;
        level.scene.Frames(1);
        Vec3 velocity = level.body->Velocity();
        ASSERT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.z));
        EXPECT_TRUE(NearlyEqual(velocity, each.velocity, 1e-3f)) << velocity.x << ", " << velocity.z;
        bool runs = each.velocity.Length() > 0;
        EXPECT_EQ(level.State(), runs ? "Run" : "Idle");
        EXPECT_EQ(level.footsteps->IsPlaying(), runs);
        if (runs) {
            Vec3 forward = level.player->GetTransform().Forward();
            EXPECT_TRUE(NearlyEqual(forward, each.velocity / 5, 1e-3f)) << "faces where it runs";
        }
    }
}

TEST(PlayerControlsTest, ASeekerIsFasterFromTheRoleStartButMovesOnlyFiveSecondsLater) {
    PlayerLevel level;
    std::vector<std::string> events;
    Subscription countdown =
        level.player->OnPlayerStartSeekingCountDown.Subscribe([&] { events.push_back("countdown"); });
    Subscription seeking = level.player->OnPlayerStartSeeking.Subscribe([&] { events.push_back("seeking"); });
    Subscription hiding = level.player->OnPlayerStartHiding.Subscribe([&] { events.push_back("hiding"); });
    EXPECT_FALSE(level.joystick->Object().OwnActive()) << "hidden from the level's load";
    EXPECT_FALSE(level.tutorial->OwnActive());

    level.Start(GameManager::GameType::Seek);
    EXPECT_FLOAT_EQ(level.player->movementSpeed, 6);
    EXPECT_THAT(events, ElementsAre("countdown"));
    level.Stick({1, 0});
    level.scene.Seconds(4.9f);
    EXPECT_TRUE(NearlyEqual(level.Position(), {0, 0, 0}, 1e-3f));
    EXPECT_FALSE(level.joystick->Object().OwnActive());
    EXPECT_FALSE(level.tutorial->OwnActive());

    level.Release();
    level.scene.Seconds(0.2f);
    EXPECT_THAT(events, ElementsAre("countdown", "seeking"));
    EXPECT_TRUE(level.joystick->Object().OwnActive());
    EXPECT_TRUE(level.tutorial->OwnActive()) << "shown until the first move";
    level.Stick({0, 1});
    level.scene.Frames(1);
    EXPECT_FALSE(level.tutorial->OwnActive());
    EXPECT_TRUE(NearlyEqual(level.body->Velocity(), {0, 0, 6}, 1e-3f));
    level.scene.Seconds(1);
    EXPECT_NEAR(level.Position().z, 6, 0.2f);
}

TEST(PlayerControlsTest, AHiderPuffsDustAtEachStartFromStandingAndTheSeekerNever) {
    for (GameManager::GameType role : {GameManager::GameType::Hide, GameManager::GameType::Seek}) {
        bool hider = role == GameManager::GameType::Hide;
        SCOPED_TRACE(hider ? "hider" : "seeker");
        PlayerLevel level;
        level.Start(role);
        level.scene.Seconds(hider ? 0.1f : 5.1f);
        int puffs = 0;
        for (int run = 0; run < 3; ++run) {
            level.Stick({0, 1});
            for (int frame = 0; frame < 90; ++frame) {
                level.scene.Frames(1);
                // A puff lasts 1 s; one that starts reads 0 s at the end of its frame.
                puffs += level.dust->IsPlaying() && level.dust->Elapsed() == 0 ? 1 : 0;
            }
            level.Release();
            level.scene.Frames(2);
        }
        EXPECT_EQ(puffs, hider ? 3 : 0);
    }
}

TEST(PlayerControlsTest, FootstepsStopWhenStandingAndWhenPausedAndComeBackWithTheNextMove) {
    PlayerLevel level;
    level.Start(GameManager::GameType::Hide);
    level.Stick({1, 0});
    level.scene.Frames(1);
    EXPECT_TRUE(level.footsteps->IsPlaying());
    level.manager->PauseGame();
    EXPECT_FALSE(level.footsteps->IsPlaying());
    level.manager->UnPauseGame();
    level.scene.Frames(1);
    EXPECT_TRUE(level.footsteps->IsPlaying());
    level.Release();
    level.scene.Frames(1);
    EXPECT_FALSE(level.footsteps->IsPlaying());
}

TEST(PlayerControlsTest, DoubleSpeedLastsItsTimeAndTheBoostOutlastsAnyPickup) {
    PlayerLevel level;
    level.Start(GameManager::GameType::Hide);
    level.Stick({1, 0});
    level.player->DoubleSpeed();
    level.scene.Frames(1);
    EXPECT_NEAR(level.body->Velocity().x, 10, 1e-3f);
    level.scene.Seconds(4.1f);
    EXPECT_NEAR(level.body->Velocity().x, 5, 1e-3f);

    level.player->BoostSpeed();
    level.scene.Seconds(2);
    float remaining = level.player->CurrentSpeedUpTime();
    EXPECT_NEAR(remaining, 998, 0.1f);
    level.player->DoubleSpeed();
    EXPECT_FLOAT_EQ(level.player->CurrentSpeedUpTime(), remaining) << "a pickup never shortens the boost";
    level.scene.Seconds(10);
    EXPECT_NEAR(level.body->Velocity().x, 10, 1e-3f);
}

// How a match ends for the player, and what the player's side of the end asks for.
struct EndCase {
    std::string what;
    GameManager::GameType role;
    // Ends the match once the role has started.
    std::function<void(PlayerLevel&)> end;
    int pickups;
    std::string screen;
    int coins;
    int level;
};

TEST(PlayerControlsTest, TheEndOfTheMatchPlaysTheVerdictAdvancesOnAWinAndOpensTheResultWithTheCoins) {
    auto catchAll = [](PlayerLevel& level) {
        level.scene.Seconds(5.5f);
        for (EnemyControls* enemy : level.enemies) {
            enemy->GetCaught();
        }
    };
    const EndCase cases[] = {
        {"hider caught", GameManager::GameType::Hide, [](PlayerLevel& level) { level.player->GetCaught(); },
         7, "Lose", 7, 1},
        {"hider at time-up", GameManager::GameType::Hide, [](PlayerLevel& level) { level.scene.Seconds(36); },
         3, "Win", 203, 2},
        {"seeker catches all", GameManager::GameType::Seek, catchAll, 0, "Win", 200, 2},
        {"seeker at time-up", GameManager::GameType::Seek,
         [](PlayerLevel& level) { level.scene.Seconds(36); }, 2, "Lose", 2, 1},
    };
    for (const EndCase& each : cases) {
        SCOPED_TRACE(each.what);
        PlayerLevel level;
        level.progress->SetCurLevel(1);
        std::vector<std::string> order;
        Subscription end = level.player->OnEndGame.Subscribe([&] { order.push_back("OnEndGame"); });
        int levelWhenShown = -1;
        level.Start(each.role);
        level.scene.recorder.onOpen = [&](const ScreenRequest& request) {
            order.push_back(request.name);
            levelWhenShown = level.progress->CurLevel();
        };
        level.player->GainCoin(each.pickups);
        level.Stick({1, 0});
        each.end(level);
        level.scene.Frames(1);

        EXPECT_THAT(order, ElementsAre("OnEndGame", each.screen));
        const ScreenRequest& request = level.scene.screens.back();
        ASSERT_EQ(request.params.size(), 1u);
        EXPECT_EQ(std::any_cast<int32_t>(request.params[0]), each.coins);
        EXPECT_EQ(request.overrideChildIndex, 99);
        EXPECT_EQ(levelWhenShown, each.level) << "the level advances before the screen shows";
        EXPECT_EQ(level.progress->CurLevel(), each.level);
        EXPECT_EQ(level.State().rfind(each.screen, 0), 0u) << level.State();
        EXPECT_EQ(level.body->locks, BodyLocks::All);
        EXPECT_FALSE(level.joystick->Object().OwnActive());
        EXPECT_FALSE(level.footsteps->IsPlaying());
        Vec3 before = level.Position();
        level.scene.Seconds(1);
        EXPECT_TRUE(NearlyEqual(level.Position(), before, 1e-3f)) << "out of play stands";
    }
}

TEST(PlayerControlsTest, AWinOnTheLastLevelGoesBackToTheFirst) {
    PlayerLevel level;
    level.progress->SetCurLevel(2);
    level.Start(GameManager::GameType::Hide);
    level.scene.Seconds(36);
    EXPECT_EQ(level.Screens().back(), "Win");
    EXPECT_EQ(level.progress->CurLevel(), 0);
}

TEST(PlayerControlsTest, ALevelWithoutJoystickHintOrSavedProgressPlaysItsMatchAndNotesWhatIsMissingOnce) {
    MatchScene scene;
    scene.AddGround(40, 40);
    PlayerControls* player = scene.AddPlayer();
    EnemyControls* enemy = scene.AddCharacter<EnemyControls>("Enemy", {.position = {5, 0, 5}, .speed = 0});
    scene.AddClock();
    GameManager* manager = scene.AddManager(player, {enemy});
    scene.Frames(1);
    manager->ChooseHide();
    scene.CloseBoostOffer();
    scene.Seconds(40);
    EXPECT_TRUE(manager->IsGameEnded());
    EXPECT_TRUE(scene.sink.Contains("joystick widget"));
    EXPECT_TRUE(scene.sink.Contains("\"Tutorial\""));
    EXPECT_TRUE(scene.sink.Contains("saved progress"));
    EXPECT_EQ(scene.screens.back().name, "Win");
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();
    int notes = 0;
    for (const CapturingLogSink::Line& line : scene.sink.lines) {
        notes += line.text.rfind("Player '", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(notes, 3) << "each missing piece once";
}

} // namespace
} // namespace lantern
