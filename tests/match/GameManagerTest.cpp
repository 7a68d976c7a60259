#include "support/MatchScene.h"

#include <gmock/gmock.h>

#include <set>

namespace lantern {
namespace {

using ::testing::ElementsAre;

// Counts the ends of the match that reach the player.
class CountingPlayer : public PlayerControls {
public:
    void EndGame(bool isSeekerWin) override {
        PlayerControls::EndGame(isSeekerWin);
        ends += 1;
    }
    int ends = 0;
};

// A level of standing characters: the player and `enemyCount` computer characters whose
// agents do not walk, so every catch and rescue is the test's own.
class GameManagerTest : public ::testing::Test {
protected:
    void Build(int enemyCount, bool withClock = true) {
        scene->AddGround(40, 40);
        player = scene->AddCharacter<CountingPlayer>("Player", {.position = {0, 0, -6}});
        player->Object().SetTag("Player");
        std::vector<EnemyControls*> list;
        for (int i = 0; i < enemyCount; ++i) {
            list.push_back(scene->AddCharacter<EnemyControls>(
                "Enemy " + std::to_string(i), {.position = {-8.0f + 3.0f * i, 0, 6}, .speed = 0}));
        }
        enemies = list;
        if (withClock) {
            scene->AddClock();
        }
        manager = scene->AddManager(player, enemies);
        scene->Frames(1);
    }

    void Start(GameManager::GameType role) {
        role == GameManager::GameType::Seek ? manager->ChooseSeek() : manager->ChooseHide();
        scene->CloseBoostOffer();
    }

    std::vector<EnemyControls*> Hiders() const {
        std::vector<EnemyControls*> hiders;
        for (EnemyControls* enemy : enemies) {
            if (enemy->Object().Layer() == GameConfig::GetHiderLayer()) {
                hiders.push_back(enemy);
            }
        }
        return hiders;
    }

    std::unique_ptr<MatchScene> scene = std::make_unique<MatchScene>();
    CountingPlayer* player = nullptr;
    std::vector<EnemyControls*> enemies;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, LevelStartOpensHomeAndASeekChoiceOpensTheOfferThatStartsTheMatch) {
    Build(5);
    ASSERT_EQ(scene->screens.size(), 1u);
    EXPECT_EQ(scene->screens[0].name, "Home");
    EXPECT_TRUE(scene->screens[0].params.empty());
    EXPECT_EQ(scene->screens[0].overrideChildIndex, 99);

    manager->ChooseSeek();
    ASSERT_EQ(scene->screens.size(), 2u);
    const ScreenRequest& boost = scene->screens[1];
    EXPECT_EQ(boost.name, "Boost");
    EXPECT_EQ(boost.overrideChildIndex, 99);
    ASSERT_EQ(boost.params.size(), 2u);
    EXPECT_EQ(std::any_cast<GameManager::GameType>(boost.params[0]), GameManager::GameType::Seek);
    EXPECT_FALSE(player->IsGameplaying()) << "nothing starts before the offer closes";

    scene->CloseBoostOffer();
    EXPECT_THAT(scene->counts, ElementsAre(0));
    EXPECT_EQ(scene->ClockText(), "00:05");
    EXPECT_EQ(player->Object().Layer(), GameConfig::GetSeekerLayer());
    EXPECT_FALSE(player->IsGameplaying()) << "the seeker waits out the preparation";
    for (EnemyControls* enemy : enemies) {
        EXPECT_EQ(enemy->Object().Layer(), GameConfig::GetHiderLayer());
        EXPECT_TRUE(enemy->IsGameplaying());
    }
    scene->Seconds(5);
    EXPECT_EQ(scene->ClockText(), "00:30");
    EXPECT_TRUE(player->IsGameplaying());
    scene->Seconds(30);
    EXPECT_TRUE(manager->IsGameEnded());
    EXPECT_FALSE(manager->IsSeekerWin());
    EXPECT_EQ(scene->ClockText(), "00:00");
}

TEST_F(GameManagerTest, AHidingPlayerFacesExactlyOneComputerSeekerDrawnFromTheSeed) {
    std::vector<int> seekers;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        scene = std::make_unique<MatchScene>(seed);
        Build(5);
        Start(GameManager::GameType::Hide);
        EXPECT_EQ(player->Object().Layer(), GameConfig::GetHiderLayer());
        int count = 0;
        for (int i = 0; i < 5; ++i) {
            if (enemies[i]->Object().Layer() == GameConfig::GetSeekerLayer()) {
                count += 1;
                seekers.push_back(i);
                EXPECT_FALSE(enemies[i]->IsGameplaying());
            }
        }
        EXPECT_EQ(count, 1);
    }
    EXPECT_GT(std::set<int>(seekers.begin(), seekers.end()).size(), 1u) << "the seed chooses the seeker";
}

// The count at time-up and who wins, the player seeking against five hiders.
struct VerdictCase {
    int enemies;
    int caught;
    bool seekerWins;
};

TEST_F(GameManagerTest, AtTimeUpTheSeekerSideWinsWithMoreThanThreeCaught) {
    const VerdictCase cases[] = {{5, 3, false}, {5, 4, true}, {3, 2, false}, {2, 1, false}};
    for (const VerdictCase& each : cases) {
        SCOPED_TRACE(testing::Message() << each.enemies << " hiders, " << each.caught << " caught");
        scene = std::make_unique<MatchScene>();
        Build(each.enemies);
        Start(GameManager::GameType::Seek);
        scene->Seconds(6);
        for (int i = 0; i < each.caught; ++i) {
            enemies[i]->GetCaught();
        }
        scene->Seconds(28);
        EXPECT_FALSE(manager->IsGameEnded());
        scene->Seconds(2);
        EXPECT_TRUE(manager->IsGameEnded());
        EXPECT_EQ(manager->IsSeekerWin(), each.seekerWins);
        EXPECT_EQ(player->ends, 1);
    }
}

TEST_F(GameManagerTest, CatchingEveryHiderEndsTheMatchAtOnceForEveryCharacter) {
    Build(3);
    Start(GameManager::GameType::Seek);
    scene->Seconds(10);
    std::string clockBefore = scene->ClockText();
    for (EnemyControls* enemy : enemies) {
        enemy->GetCaught();
    }
    EXPECT_TRUE(manager->IsGameEnded());
    EXPECT_TRUE(manager->IsSeekerWin());
    EXPECT_THAT(scene->counts, ElementsAre(0, 1, 2, 3));
    EXPECT_FALSE(player->IsGameplaying());
    for (EnemyControls* enemy : enemies) {
        EXPECT_FALSE(enemy->IsGameplaying());
    }
    scene->Seconds(30);
    EXPECT_EQ(scene->ClockText(), clockBefore) << "the clock stopped where it was";
    EXPECT_EQ(player->ends, 1);
}

TEST_F(GameManagerTest, ACaughtPlayerHiderEndsTheMatchWithASeekerWin) {
    Build(5);
    Start(GameManager::GameType::Hide);
    scene->Seconds(1);
    player->GetCaught();
    EXPECT_TRUE(manager->IsGameEnded());
    EXPECT_TRUE(manager->IsSeekerWin());
    EXPECT_THAT(scene->counts, ElementsAre(0, 1));
}

TEST_F(GameManagerTest, CatchesAndRescuesMoveTheCountWhichNeverGoesBelowZero) {
    Build(5);
    Start(GameManager::GameType::Seek);
    scene->Seconds(6);
    EnemyControls* hider = enemies[0];
    EnemyControls* friendHider = enemies[1];
    // A rescue with nobody caught: the count stays 0 and is still announced.
    manager->player->OnGetRescue.Raise();
    hider->GetCaught();
    hider->GetCaught();
    // The friend walks into the cage's touch volume.
    friendHider->Object().GetTransform().SetPosition(hider->GetTransform().Position());
    scene->Frames(3);
    EXPECT_FALSE(hider->IsGettingCaught());
    hider->GetCaught();
    EXPECT_THAT(scene->counts, ElementsAre(0, 0, 1, 0, 1));
    EXPECT_EQ(manager->CharacterCaught(), 1);
}

TEST_F(GameManagerTest, WithNoComputerCharactersTheClockRunsOutForTheHiders) {
    for (GameManager::GameType role : {GameManager::GameType::Hide, GameManager::GameType::Seek}) {
        scene = std::make_unique<MatchScene>();
        Build(0);
        Start(role);
        scene->Seconds(35.5f);
        EXPECT_TRUE(manager->IsGameEnded());
        EXPECT_FALSE(manager->IsSeekerWin());
        EXPECT_THAT(scene->counts, ElementsAre(0));
        EXPECT_EQ(scene->sink.CountErrors(), 0) << scene->sink.ErrorsJoined();
    }
}

// The role keys choose at the home screen, once for both in one frame; in the match A steers
// left and chooses nothing, while Space still opens the offer again.
TEST_F(GameManagerTest, TheRoleKeysChooseAtHomeAndOnlySpaceChoosesDuringTheMatch) {
    Build(3);
    scene->Keys().PressKey(Key::Space);
    scene->Keys().PressKey(Key::A);
    scene->Frames(1);
    scene->Keys().ReleaseKey(Key::Space);
    scene->Keys().ReleaseKey(Key::A);
    ASSERT_EQ(scene->screens.size(), 2u) << "Space and A in one frame choose once";
    EXPECT_EQ(std::any_cast<GameManager::GameType>(scene->screens[1].params[0]), GameManager::GameType::Seek);
    scene->CloseBoostOffer();
    scene->Seconds(7);
    auto press = [this](Key key) {
        scene->Keys().PressKey(key);
        scene->Frames(1);
        scene->Keys().ReleaseKey(key);
        scene->Frames(1);
    };
    press(Key::A);
    EXPECT_EQ(scene->screens.size(), 2u) << "A steers during the match";
    EXPECT_TRUE(player->IsGameplaying());
    press(Key::Space);
    ASSERT_EQ(scene->screens.size(), 3u) << "Space chooses again, as a second choice does";
    EXPECT_EQ(std::any_cast<GameManager::GameType>(scene->screens[2].params[0]), GameManager::GameType::Seek);
}

TEST_F(GameManagerTest, TheMatchEndsOnceEvenWithAClockThatWasNeverStopped) {
    Build(3);
    Start(GameManager::GameType::Seek);
    scene->Seconds(2);
    // A second choice during the match opens the offer again and starts a second clock on top
    // of the first; ending the match stops only the second.
    manager->ChooseSeek();
    ASSERT_EQ(scene->screens.size(), 3u);
    EXPECT_EQ(std::any_cast<GameManager::GameType>(scene->screens[2].params[0]), GameManager::GameType::Seek);
    scene->CloseBoostOffer();
    scene->Seconds(6);
    for (EnemyControls* enemy : enemies) {
        enemy->GetCaught();
    }
    ASSERT_TRUE(manager->IsGameEnded());
    scene->Seconds(40);
    EXPECT_EQ(player->ends, 1) << "the unstopped clock's time-up does nothing";
    EXPECT_TRUE(manager->IsSeekerWin());

    size_t screensAtEnd = scene->screens.size();
    manager->ChooseSeek();
    manager->ChooseHide();
    scene->Keys().PressKey(Key::Space);
    scene->Frames(1);
    EXPECT_EQ(scene->screens.size(), screensAtEnd) << "no role choice after the end";
}

TEST_F(GameManagerTest, WithoutAClockTheMatchStartsAndEndsAndSaysSoOnce) {
    Build(2, false);
    Start(GameManager::GameType::Seek);
    scene->Seconds(6);
    EXPECT_TRUE(player->IsGameplaying());
    for (EnemyControls* enemy : enemies) {
        enemy->GetCaught();
    }
    EXPECT_TRUE(manager->IsGameEnded());
    EXPECT_EQ(player->ends, 1);
    EXPECT_EQ(scene->sink.CountErrors(), 1) << scene->sink.ErrorsJoined();
    EXPECT_TRUE(scene->sink.Contains("no active TimerCountdown"));
}

TEST_F(GameManagerTest, PausingDuringPreparationDelaysItsEndAndTheSeekersStart) {
    Build(5);
    int pauses = 0;
    Subscription counting = manager->OnPauseGame.Subscribe([&] { pauses += 1; });
    Start(GameManager::GameType::Seek);
    scene->Seconds(2);
    manager->PauseGame();
    EXPECT_EQ(pauses, 1);
    scene->Seconds(10);
    manager->UnPauseGame();
    scene->Seconds(2.9f);
    EXPECT_EQ(scene->ClockText(), "00:01");
    EXPECT_FALSE(player->IsGameplaying());
    scene->Seconds(0.2f);
    EXPECT_EQ(scene->ClockText(), "00:30");
    EXPECT_TRUE(player->IsGameplaying());
}

} // namespace
} // namespace lantern
