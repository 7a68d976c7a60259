#include "support/MatchScene.h"

#include <gmock/gmock.h>

#include <set>

namespace lantern {
namespace {

// The character base's rules on standing characters (their agents do not walk).
class CharacterControlsTest : public ::testing::Test {
protected:
    CharacterControlsTest() {
        scene.AddGround(40, 40);
        player = scene.AddPlayer({.position = {0, 0, -10}});
    }

    EnemyControls* Enemy(const std::string& name, Vec3 at) {
        return scene.AddCharacter<EnemyControls>(name, {.position = at, .speed = 0});
    }

    static std::string Flags(const CharacterControls& character) {
        return std::string(character.IsGameplaying() ? "play " : "- ") +
               (character.IsCharacterAbleToRun() ? "run " : "- ") +
               (character.IsGettingCaught() ? "caught" : "-");
    }

    static bool Shown(const Ref<WorldObject>& body) { return body.IsValid() && body->OwnActive(); }

    MatchScene scene;
    PlayerControls* player = nullptr;
};

TEST_F(CharacterControlsTest, RolesWalkThroughTheirStates) {
    EnemyControls* seeker = Enemy("Seeker", {5, 0, 0});
    EnemyControls* hider = Enemy("Hider", {-5, 0, 0});
    scene.Frames(1);
    EXPECT_EQ(Flags(*seeker), "- - -") << "waiting";

    seeker->StartSeekingCountDown();
    hider->StartHiding();
    EXPECT_EQ(Flags(*seeker), "- - -") << "seeker countdown";
    EXPECT_EQ(seeker->Object().Layer(), 7);
    EXPECT_TRUE(Shown(seeker->grubbleModel));
    EXPECT_FALSE(Shown(seeker->normalModel));
    EXPECT_EQ(seeker->grubbleModel->GetComponent<AnimationController>()->CurrentState(), "Seek");
    EXPECT_EQ(Flags(*hider), "play run -");
    EXPECT_EQ(hider->Object().Layer(), 6);
    EXPECT_TRUE(Shown(hider->normalModel));
    EXPECT_FALSE(Shown(hider->grubbleModel));

    seeker->GetCaught();
    EXPECT_EQ(Flags(*seeker), "- - -") << "cannot be caught while counting down";
    scene.Seconds(4.9f);
    EXPECT_FALSE(seeker->redZone->Object().ActiveInWorld());
    scene.Seconds(0.2f);
    EXPECT_EQ(Flags(*seeker), "play run -") << "seeking";
    EXPECT_TRUE(seeker->redZone->Object().ActiveInWorld());

    int catches = 0;
    Subscription counting = hider->OnGetCaught.Subscribe([&] { catches += 1; });
    hider->GetCaught();
    hider->GetCaught();
    EXPECT_EQ(Flags(*hider), "play - caught");
    EXPECT_EQ(catches, 1);
    EXPECT_TRUE(Shown(hider->cage));
    std::string lose = hider->normalModel->GetComponent<AnimationController>()->CurrentState();
    EXPECT_TRUE(lose == "Lose 1" || lose == "Lose 2") << lose;

    hider->EndGame(true);
    seeker->EndGame(true);
    EXPECT_EQ(Flags(*hider), "- - caught") << "out of play keeps the cage and the flags";
    EXPECT_TRUE(Shown(hider->cage));
    EXPECT_EQ(Flags(*seeker), "- run -");
}

TEST_F(CharacterControlsTest, OnlyAFreeCharacterInPlayIsCaught) {
    EnemyControls* waiting = Enemy("Waiting", {5, 0, 0});
    EnemyControls* ended = Enemy("Ended", {-5, 0, 0});
    scene.Frames(1);
    int catches = 0;
    Subscription countingWaiting = waiting->OnGetCaught.Subscribe([&] { catches += 1; });
    Subscription countingEnded = ended->OnGetCaught.Subscribe([&] { catches += 1; });
    waiting->GetCaught();
    ended->StartHiding();
    ended->EndGame(false);
    ended->GetCaught();
    EXPECT_EQ(catches, 0);
    EXPECT_FALSE(Shown(ended->cage));
}

// Who touches a caught hider, and whether it is freed.
struct TouchCase {
    const char* rescuer;
    bool frees;
};

TEST_F(CharacterControlsTest, OnlyAFreeHiderFreesACaughtOneByTouch) {
    const TouchCase cases[] = {{"free hider", true}, {"caught hider", false}, {"seeker", false}};
    float x = -15;
    for (const TouchCase& each : cases) {
        SCOPED_TRACE(each.rescuer);
        EnemyControls* caught = Enemy("Caught", {x, 0, 5});
        EnemyControls* other = Enemy("Other", {x, 0, 0});
        x += 10;
        scene.Frames(1);
        caught->StartHiding();
        caught->GetCaught();
        if (std::string(each.rescuer) == "seeker") {
            other->StartSeekingCountDown();
        } else {
            other->StartHiding();
            if (std::string(each.rescuer) == "caught hider") {
                other->GetCaught();
            }
        }
        int rescues = 0;
        Subscription counting = caught->OnGetRescue.Subscribe([&] { rescues += 1; });
        other->Object().GetTransform().SetPosition(caught->GetTransform().Position() + Vec3{0.5f, 0, 0});
        scene.Frames(3);
        EXPECT_EQ(caught->IsGettingCaught(), !each.frees);
        EXPECT_EQ(rescues, each.frees ? 1 : 0);
        EXPECT_EQ(Shown(caught->cage), !each.frees);
        EXPECT_EQ(caught->IsCharacterAbleToRun(), each.frees);
    }
}

TEST_F(CharacterControlsTest, ThePlayerEarnsFiveCoinsForEachRescueAndAComputerHiderNothing) {
    EnemyControls* first = Enemy("First", {0, 0, 5});
    EnemyControls* second = Enemy("Second", {6, 0, 5});
    EnemyControls* third = Enemy("Third", {-6, 0, 5});
    EnemyControls* computerRescuer = Enemy("Rescuer", {-6, 0, 0});
    scene.Frames(1);
    player->StartHiding();
    computerRescuer->StartHiding();
    for (EnemyControls* hider : {first, second, third}) {
        hider->StartHiding();
        hider->GetCaught();
    }
    for (EnemyControls* hider : {first, second}) {
        player->Object().GetTransform().SetPosition(hider->GetTransform().Position());
        scene.Frames(3);
        EXPECT_FALSE(hider->IsGettingCaught());
    }
    computerRescuer->Object().GetTransform().SetPosition(third->GetTransform().Position());
    scene.Frames(3);
    EXPECT_FALSE(third->IsGettingCaught());
    EXPECT_EQ(player->CoinGain(), 10);
}

// Double speed taken again with some of it left, and what remains.
struct SpeedCase {
    float left;
    float remains;
};

TEST_F(CharacterControlsTest, DoubleSpeedTakesTheLongerTimeAndEndsOnce) {
    const SpeedCase cases[] = {{1.5f, 4}, {10, 10}};
    for (const SpeedCase& each : cases) {
        SCOPED_TRACE(each.left);
        EnemyControls* seeker =
            scene.AddCharacter<EnemyControls>("Fast", {.position = {0, 0, 5}, .speed = 2});
        scene.Frames(1);
        seeker->StartSeekingCountDown();
        scene.Seconds(5.1f);
        ASSERT_FLOAT_EQ(seeker->AgentMaximumSpeed(), 3) << "the seeker's bonus";
        NavAgent* agent = seeker->GetComponent<NavAgent>();
        seeker->speedUpTime = each.left + 1;
        seeker->DoubleSpeed();
        EXPECT_FLOAT_EQ(agent->speed, 6) << "twice the seeker's speed";
        scene.Seconds(1);
        seeker->speedUpTime = 4;
        seeker->DoubleSpeed();
        EXPECT_NEAR(seeker->CurrentSpeedUpTime(), each.remains, 0.02f);
        EXPECT_FLOAT_EQ(agent->speed, 6) << "never more than twice the normal speed";
        scene.Seconds(each.remains - 0.1f);
        EXPECT_TRUE(seeker->IsSpeedUp());
        scene.Seconds(0.2f);
        EXPECT_FALSE(seeker->IsSpeedUp());
        EXPECT_FLOAT_EQ(agent->speed, 3);
        scene.engine.Destroy(&seeker->Object());
        scene.Frames(1);
    }
}

// Reaches the animation operations that only the characters' own rules call.
class AnimatedEnemy : public EnemyControls {
public:
    using CharacterControls::ChangeToNormalModel;
    using CharacterControls::PlayRandomWinAnim;
};

// Win state counts, and the states they may play.
struct AnimCase {
    int winLength;
    std::set<std::string> states;
};

TEST_F(CharacterControlsTest, RandomWinStatesComeFromTheirCountAndACountOfZeroPlaysNothing) {
    const AnimCase cases[] = {
        {1, {"Win 1"}}, {4, {"Win 1", "Win 2", "Win 3", "Win 4"}}, {0, {"Idle"}}, {-1, {"Idle"}}};
    for (const AnimCase& each : cases) {
        SCOPED_TRACE(each.winLength);
        std::set<std::string> seen;
        for (int i = 0; i < 40; ++i) {
            auto* character =
                scene.AddCharacter<AnimatedEnemy>("Dancer", {.position = {0, 0, 5}, .speed = 0});
            character->winAnimLength = each.winLength;
            scene.Frames(1);
            character->ChangeToNormalModel();
            character->PlayRandomWinAnim();
            seen.insert(character->normalModel->GetComponent<AnimationController>()->CurrentState());
            scene.engine.Destroy(&character->Object());
            scene.Frames(1);
        }
        EXPECT_EQ(seen, each.states);
    }
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();
}

TEST_F(CharacterControlsTest, ACharacterWithoutACageOrConeSaysSoOnceAndPlaysOn) {
    auto* bare =
        scene.AddCharacter<EnemyControls>("Bare", {.position = {0, 0, 5}, .speed = 0, .withCage = false});
    bare->redZone = nullptr;
    scene.Frames(1);
    bare->StartHiding();
    bare->GetCaught();
    EXPECT_TRUE(bare->IsGettingCaught());
    bare->StartSeekingCountDown();
    scene.Seconds(5.1f);
    bare->StartSeekingCountDown();
    scene.Seconds(5.1f);
    EXPECT_EQ(scene.sink.CountErrors(), 2) << scene.sink.ErrorsJoined();
    EXPECT_TRUE(scene.sink.Contains("a cage"));
    EXPECT_TRUE(scene.sink.Contains("a vision cone"));
}

} // namespace
} // namespace lantern
