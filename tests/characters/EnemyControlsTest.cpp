#include "support/MatchScene.h"

#include <gmock/gmock.h>

#include <cmath>

namespace lantern {
namespace {

// Reaches the decisions that the loop makes on its own, so each rule can be driven alone.
class ProbedEnemy : public EnemyControls {
public:
    using EnemyControls::CharacterIdle;
    using EnemyControls::CheckRescue;
    using EnemyControls::MoveToPosition;
    using EnemyControls::MoveToRandomDestination;
    using EnemyControls::StartSeekerAI;

    Vec3 Destination() const { return GetComponent<NavAgent>()->Destination(); }
    std::string State() const {
        auto* animator = normalModel->GetComponent<AnimationController>();
        return animator != nullptr ? animator->CurrentState() : "";
    }
};

// A 60 x 60 walkable floor; what is tagged "Ground" and who is the player is each test's own.
class EnemyControlsTest : public ::testing::Test {
protected:
    EnemyControlsTest() {
        WorldObject* floor = scene.AddGround(60, 60);
        floor->SetTag("Untagged");
    }

    void TagGround(Vec3 position, Vec3 scale) {
        WorldObject* ground = scene.engine.CreateObject("Tagged ground");
        ground->SetTag("Ground");
        ground->GetTransform().SetPosition(position);
        ground->GetTransform().SetLocalScale(scale);
    }

    ProbedEnemy* Enemy(const std::string& name, Vec3 at, float speed = 0) {
        auto* enemy = scene.AddCharacter<ProbedEnemy>(name, {.position = at, .speed = speed});
        enemy->characterScanLayer = LayerMask::Of({6});
        return enemy;
    }

    static bool Near(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z) < 0.05f; }

    MatchScene scene;
};

TEST_F(EnemyControlsTest, RandomPlacesLieAroundTheOriginWithinHalfTheGroundsScale) {
    TagGround({20, 0, 20}, {10, 1, 6});
    scene.AddPlayer({.position = {-20, 0, -20}});
    ProbedEnemy* hider = Enemy("Hider", {0, 0, 0});
    scene.Frames(2);
    hider->StartHiding();
    float widestX = 0;
    float widestZ = 0;
    for (int i = 0; i < 200; ++i) {
        hider->MoveToRandomDestination();
        Vec3 to = hider->Destination();
        EXPECT_LE(std::fabs(to.x), 5.0f);
        EXPECT_LE(std::fabs(to.z), 3.0f);
        widestX = std::max(widestX, std::fabs(to.x));
        widestZ = std::max(widestZ, std::fabs(to.z));
    }
    EXPECT_GT(widestX, 4.5f);
    EXPECT_GT(widestZ, 2.5f);
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();
}

// Caged friends around a rescuer at (0, 0, 6) and which one it walks to.
struct RescueCase {
    const char* name;
    std::vector<Vec3> caught;
    std::vector<Vec3> free;
    bool withPlayer;
    // Index into `caught`, or -1 for a random place.
    int target;
};

TEST_F(EnemyControlsTest, ARescueGoesToTheFirstCagedFriendAtLeastFiveFromThePlayer) {
    TagGround({}, {40, 1, 40});
    const RescueCase cases[] = {
        {"nobody caught", {}, {{2, 0, 6}}, true, -1},
        {"only one near the player", {{0, 0, 4.9f}}, {}, true, -1},
        {"exactly five from the player", {{0, 0, 4.9f}, {3, 0, 4}}, {}, true, 1},
        {"out of the scan's reach", {{0, 0, 15}}, {}, true, -1},
        {"no player: no distance rule", {{0, 0, 4.9f}}, {}, false, 0},
    };
    for (const RescueCase& each : cases) {
        SCOPED_TRACE(each.name);
        MatchScene& s = scene;
        std::vector<Ref<WorldObject>> made;
        PlayerControls* player = s.AddPlayer({.position = {0, 0, 0}});
        if (!each.withPlayer) {
            player->Object().SetTag("Untagged");
        }
        made.push_back(&player->Object());
        std::vector<ProbedEnemy*> caught;
        for (Vec3 at : each.caught) {
            caught.push_back(Enemy("Caught", at));
            made.push_back(&caught.back()->Object());
        }
        for (Vec3 at : each.free) {
            made.push_back(&Enemy("Free", at)->Object());
        }
        ProbedEnemy* rescuer = Enemy("Rescuer", {0, 0, 6}, 0);
        made.push_back(&rescuer->Object());
        s.Frames(2);
        for (ProbedEnemy* friendInCage : caught) {
            friendInCage->StartHiding();
            friendInCage->GetCaught();
        }
        rescuer->StartHiding();
        s.Frames(2);
        rescuer->CheckRescue();
        ASSERT_TRUE(rescuer->IsOnMovingAI());
        for (size_t i = 0; i < caught.size(); ++i) {
            EXPECT_EQ(Near(rescuer->Destination(), caught[i]->GetTransform().Position()),
                      static_cast<int>(i) == each.target)
                << "caught friend " << i;
        }
        for (const Ref<WorldObject>& object : made) {
            s.engine.Destroy(object.Get());
        }
        s.Frames(1);
    }
}

TEST_F(EnemyControlsTest, ACaughtCharacterRefusesMovesButAnIdleRollStillIdlesAndDecidesAgain) {
    TagGround({}, {40, 1, 40});
    scene.AddPlayer({.position = {0, 0, -10}});
    ProbedEnemy* hider = Enemy("Hider", {0, 0, 5});
    scene.Frames(2);
    hider->StartHiding();
    hider->GetCaught();
    Vec3 before = hider->Destination();
    hider->MoveToPosition({10, 0, 10});
    hider->MoveToRandomDestination();
    EXPECT_FALSE(hider->IsOnMovingAI());
    EXPECT_TRUE(Near(hider->Destination(), before));
    EXPECT_THAT(hider->State(), ::testing::StartsWith("Lose"));

    hider->CharacterIdle();
    EXPECT_EQ(hider->State(), "Idle");
    EXPECT_TRUE(hider->GetComponent<NavAgent>()->IsStopped()) << "a catch stops the agent";
}

TEST_F(EnemyControlsTest, AComputerSeekerHeadsForThePlayerHalfTheTime) {
    TagGround({}, {40, 1, 40});
    PlayerControls* player = scene.AddPlayer({.position = {12, 0, -12}});
    ProbedEnemy* seeker = Enemy("Seeker", {0, 0, 0});
    scene.Frames(2);
    seeker->StartSeekingCountDown();
    scene.Seconds(5.1f);
    int towardsPlayer = 0;
    for (int i = 0; i < 400; ++i) {
        seeker->StartSeekerAI();
        towardsPlayer += Near(seeker->Destination(), player->GetTransform().Position()) ? 1 : 0;
    }
    EXPECT_NEAR(towardsPlayer, 200, 40);
}

// The player's role, and whether a computer hider's body is drawn while hiding, caught and freed.
struct VisibilityCase {
    const char* role;
    bool hiding;
    bool caught;
    bool freed;
};

TEST_F(EnemyControlsTest, WhileThePlayerSeeksComputerHidersHideTheirBodyExceptInTheCage) {
    const VisibilityCase cases[] = {{"player seeks", false, true, false}, {"player hides", true, true, true}};
    for (bool inParts : {true, false}) {
        for (const VisibilityCase& each : cases) {
            SCOPED_TRACE(testing::Message()
                         << each.role << (inParts ? ", body in parts" : ", one skinned mesh"));
            MatchScene local;
            local.AddGround(40, 40);
            PlayerControls* player = local.AddPlayer({.position = {0, 0, -10}});
            auto* hider = local.AddCharacter<ProbedEnemy>(
                "Hider", {.position = {0, 0, 5}, .speed = 0, .bodyInParts = inParts});
            auto* rescuer = local.AddCharacter<ProbedEnemy>("Rescuer", {.position = {6, 0, 5}, .speed = 0});
            local.Frames(2);
            std::string role = each.role;
            role == "player seeks" ? player->StartSeekingCountDown() : player->StartHiding();
            hider->StartHiding();
            rescuer->StartHiding();
            // Every part of the body at once: no eye floats about an unseen hider.
            auto drawn = [&] {
                bool shown = true;
                for (Renderer* part : hider->normalModel->FindComponentsInTree<Renderer>()) {
                    shown = shown && part->IsEnabled();
                }
                return shown;
            };
            auto anyDrawn = [&] {
                bool shown = false;
                for (Renderer* part : hider->normalModel->FindComponentsInTree<Renderer>()) {
                    shown = shown || part->IsEnabled();
                }
                return shown;
            };
            EXPECT_EQ(drawn(), each.hiding);
            EXPECT_EQ(anyDrawn(), each.hiding);
            hider->GetCaught();
            EXPECT_EQ(drawn(), each.caught);
            rescuer->Object().GetTransform().SetPosition(hider->GetTransform().Position());
            local.Frames(3);
            ASSERT_FALSE(hider->IsGettingCaught());
            EXPECT_EQ(drawn(), each.freed);
            EXPECT_EQ(anyDrawn(), each.freed);
        }
    }
}

TEST_F(EnemyControlsTest, HidersKeepDecidingOnArrivalAndWalkOnAfterTheEnd) {
    TagGround({}, {24, 1, 24});
    scene.AddPlayer({.position = {0, 0, -11}});
    std::vector<ProbedEnemy*> hiders;
    for (int i = 0; i < 3; ++i) {
        hiders.push_back(Enemy("Hider " + std::to_string(i), {-4.0f + 4.0f * i, 0, 0}, 3.5f));
    }
    scene.Frames(2);
    std::vector<int> moves(hiders.size(), 0);
    std::vector<Vec3> last(hiders.size());
    for (size_t i = 0; i < hiders.size(); ++i) {
        hiders[i]->StartHiding();
        last[i] = hiders[i]->Destination();
    }
    auto countMoves = [&] {
        for (size_t i = 0; i < hiders.size(); ++i) {
            if (!Near(hiders[i]->Destination(), last[i])) {
                moves[i] += 1;
                last[i] = hiders[i]->Destination();
            }
        }
    };
    for (int frame = 0; frame < scene.runner.FramesIn(30); ++frame) {
        scene.Frames(1);
        countMoves();
    }
    for (size_t i = 0; i < hiders.size(); ++i) {
        EXPECT_GE(moves[i], 3) << "hider " << i;
        hiders[i]->EndGame(false);
        moves[i] = 0;
    }
    for (int frame = 0; frame < scene.runner.FramesIn(20); ++frame) {
        scene.Frames(1);
        countMoves();
    }
    int after = 0;
    for (int count : moves) {
        after += count;
    }
    EXPECT_GE(after, 2) << "the loop does not look at the in-play flag";
    EXPECT_EQ(scene.sink.CountErrors(), 0) << scene.sink.ErrorsJoined();
}

TEST_F(EnemyControlsTest, WithoutPlayerOrGroundItWalksToRandomPlacesAndSaysSoOnce) {
    ProbedEnemy* seeker = Enemy("Seeker", {0, 0, 0}, 3.5f);
    ProbedEnemy* hider = Enemy("Hider", {3, 0, 0}, 3.5f);
    scene.Frames(2);
    seeker->StartSeekingCountDown();
    hider->StartHiding();
    scene.Seconds(10);
    for (int i = 0; i < 20; ++i) {
        seeker->StartSeekerAI();
    }
    EXPECT_TRUE(hider->normalModel->FindComponentInTree<SkinnedMeshRenderer>()->IsEnabled());
    // One line per character for the ground and one for the player.
    EXPECT_EQ(scene.sink.CountErrors(), 4) << scene.sink.ErrorsJoined();
}

} // namespace
} // namespace lantern
