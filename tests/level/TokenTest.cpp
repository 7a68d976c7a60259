#include "level/Token.h"

#include "LevelWorld.h"

#include "render/Renderer.h"

#include <gmock/gmock.h>

namespace lantern {
namespace {

// A stand-in for a physics layer that reports an overlap more than once in a step: at its next
// fixed step it hands the coin `reports` begin reports of the same collider, then falls quiet.
class RepeatedReports : public Component {
public:
    Ref<Token> coin;
    Ref<Collider> from;
    int reports = 2;

protected:
    void OnPhysicsStep() override {
        for (; reports > 0 && coin.IsValid() && from.IsValid(); --reports) {
            coin->OnTriggerEnter(*from.Get());
        }
    }
};

class TokenTest : public LevelWorld {
protected:
    // A coin worth 5 at (0, 0, 0) with a burst template named "Burst".
    WorldObject* Coin(Vec3 rotateTarget = {}) {
        std::unique_ptr<WorldObject> coin = Prop("Coin", {});
        auto* token = coin->AddComponent<Token>();
        token->value = 5;
        token->RotateTarget = rotateTarget;
        token->tokenParticle = Template(Dormant("Burst"));
        return Live(std::move(coin));
    }

    static bool IsAvailable(WorldObject* coin) {
        return coin->FindComponentInTree<Renderer>()->IsEnabled() &&
               coin->GetComponent<Collider>()->IsEnabled() && !coin->GetComponent<Token>()->IsCollected();
    }
};

TEST_F(TokenTest, OnlyThePlayersCharacterCollectsTheCoin) {
    WorldObject* coin = Coin();
    Ref<WorldObject> coinRef = coin;
    WorldObject* player = Player({10, 0, 0});
    auto* coins = player->GetComponent<PlayerControls>();

    // Others first: none of them uses the coin up.
    WorldObject* computer = Character("Computer", {0, 0, 0}, HIDER);
    WorldObject* impostor = NotACharacter("Decoy", {0, 0, 1}, HIDER, "Player");
    Step(3);
    EXPECT_TRUE(IsAvailable(coin)) << "a computer character or a tagged object without a player leaves it";
    EXPECT_TRUE(AllNamed("Burst").empty());
    EXPECT_FALSE(coin->GetComponent<AudioSource>()->IsPlaying());
    MoveTo(computer, {-20, 0, 0});
    MoveTo(impostor, {-20, 0, 5});
    Step();

    MoveTo(player, {0.4f, 0, 0});
    Step();
    EXPECT_EQ(coins->CoinGain(), 5);
    EXPECT_FALSE(IsAvailable(coin));
    EXPECT_TRUE(coin->GetComponent<AudioSource>()->IsPlaying());
    ASSERT_EQ(AllNamed("Burst").size(), 1u);
    EXPECT_TRUE(NearlyEqual(PositionOf(AllNamed("Burst")[0]), PositionOf(coin)));

    // The coin stays for its sound, then goes; stepping off and on again gains nothing.
    MoveTo(player, {10, 0, 0});
    Step();
    MoveTo(player, {0.4f, 0, 0});
    StepSeconds(Token::REMOVE_DELAY - 0.2f);
    EXPECT_TRUE(coinRef.IsValid());
    StepSeconds(0.4f);
    EXPECT_FALSE(coinRef.IsValid());
    EXPECT_EQ(coins->CoinGain(), 5);
}

TEST_F(TokenTest, TwoVolumesOfThePlayerEnteringInOneStepCreditOnce) {
    WorldObject* coin = Coin();
    std::unique_ptr<WorldObject> player = Dormant("Player", {0.3f, 0, 0}, HIDER);
    player->SetTag("Player");
    player->AddComponent<CapsuleCollider>();
    auto* reach = player->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 1;
    auto* coins = player->AddComponent<PlayerControls>();
    Live(std::move(player));

    Step(3);
    EXPECT_EQ(coins->CoinGain(), 5);
    EXPECT_EQ(AllNamed("Burst").size(), 1u);
    (void)coin;
}

TEST_F(TokenTest, ReportsArrivingTogetherFromAnySourceCreditOnce) {
    WorldObject* coin = Coin();
    // Far from the coin, so that only the scripted reports reach it.
    WorldObject* player = Player({20, 0, 0});
    auto* source = engine.CreateObject("Reports")->AddComponent<RepeatedReports>();
    source->coin = coin->GetComponent<Token>();
    source->from = player->GetComponent<Collider>();

    Step();
    EXPECT_EQ(source->reports, 0) << "both reports were delivered in the one step";
    EXPECT_EQ(player->GetComponent<PlayerControls>()->CoinGain(), 5);
    EXPECT_EQ(AllNamed("Burst").size(), 1u);
}

TEST_F(TokenTest, SpinsAboutItsOwnAxesFromItsCreationAndRestartsEachCycle) {
    // The spin shows only in a picture.
    engine.SetDrawn(true);
    // Half a turn per 2 s cycle.
    WorldObject* coin = Coin({0, 180, 0});
    auto heading = [coin] { return coin->GetTransform().Forward(); };
    StepSeconds(1);
    EXPECT_TRUE(NearlyEqual(heading(), Vec3::Right(), 0.02f))
        << "constant speed: a quarter turn in half a cycle";
    StepSeconds(2);
    EXPECT_TRUE(NearlyEqual(heading(), Vec3::Right(), 0.02f))
        << "each cycle restarts from the start rotation";
    engine.GetTime().SetTimeScale(0);
    StepSeconds(1);
    EXPECT_TRUE(NearlyEqual(heading(), Vec3::Right(), 0.02f)) << "a paused game freezes it";
}

// Where nothing is drawn the spin is left out, unless it can change what the coin touches.
TEST_F(TokenTest, HeadlessOnlyASpinThatMovesItsVolumeTurnsTheCoin) {
    struct Case {
        const char* name;
        Vec3 spin;
        Vec3 volumeCenter;
        bool turns;
    };
    const Case cases[] = {
        {"a sphere on the spin's axis", {0, 180, 0}, {0, 0.6f, 0}, false},
        {"a sphere off the spin's axis", {180, 0, 0}, {0, 0.6f, 0}, true},
        {"a turn about two axes", {90, 180, 0}, {}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::unique_ptr<WorldObject> tree = Prop("Coin", {});
        tree->GetComponent<SphereCollider>()->center = each.volumeCenter;
        auto* token = tree->AddComponent<Token>();
        token->RotateTarget = each.spin;
        WorldObject* coin = Live(std::move(tree));
        StepSeconds(0.5f);
        EXPECT_EQ(coin->GetTransform().Rotation() != Quat::Identity(), each.turns);
        engine.Destroy(coin);
        Step();
    }
}

} // namespace
} // namespace lantern
