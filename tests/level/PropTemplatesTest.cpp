#include "content/ContentLibrary.h"
#include "level/FootPrint.h"
#include "level/Portal.h"
#include "render/BlobShadow.h"
#include "render/ClipPlayer.h"

#include "LevelWorld.h"

namespace lantern {
namespace {

// The shipped prop templates, played by characters of the test's own making.
class PropTemplatesTest : public LevelWorld {
protected:
    WorldObject* Spawn(const std::string& path, Vec3 position) {
        TemplateRef stored = ContentOf(engine)->Template(path);
        EXPECT_TRUE(stored.IsValid()) << path << ": " << sink.ErrorsJoined();
        return stored.IsValid() ? engine.Spawn(stored, SpawnPlacement{.position = position}) : nullptr;
    }

    // The sound files come from the sound generator; until they are made, only their absence
    // may show as errors.
    int ErrorsBesidesAbsentSounds() const {
        int errors = 0;
        for (const auto& line : sink.lines) {
            bool absentSound = line.text.find("/sounds/") != std::string::npos &&
                               line.text.find("cannot be read") != std::string::npos;
            errors += line.level == LogLevel::Error && !absentSound ? 1 : 0;
        }
        return errors;
    }
};

TEST_F(PropTemplatesTest, CoinsAndTheSpeedPickupAreTakenWithTheirBursts) {
    WorldObject* coin = Spawn("props/Coin", {0, 0, 0});
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(Spawn("props/BigCoin", {10, 0, 0}), nullptr);
    ASSERT_NE(Spawn("props/SpeedPickup", {20, 0, 0}), nullptr);
    WorldObject* player = Player({0, 0.5f, 0});
    Step();
    MoveTo(player, {10, 0.5f, 0});
    Step();
    MoveTo(player, {20, 0.5f, 0});
    Step();
    EXPECT_EQ(player->GetComponent<PlayerControls>()->CoinGain(), 1 + 10);
    EXPECT_EQ(AllNamed("CoinBurst").size(), 1u);
    EXPECT_FALSE(coin->GetComponent<BlobShadow>()->IsEnabled()) << "no shadow is left of a taken coin";
    EXPECT_EQ(AllNamed("BigCoinBurst").size(), 1u);
    EXPECT_EQ(AllNamed("SpeedBurst").size(), 1u);

    WorldObject* hider = Character("Hider", {40, 0, 0}, HIDER);
    ASSERT_NE(Spawn("props/SpeedPickup", {40, 0, 0}), nullptr);
    Step();
    EXPECT_EQ(hider->GetComponent<CountingCharacter>()->doubleSpeeds, 1);
    EXPECT_EQ(ErrorsBesidesAbsentSounds(), 0) << sink.ErrorsJoined();
}

TEST_F(PropTemplatesTest, TheDoorSwingsBothLeavesAwayWhenAHiderWalksIn) {
    WorldObject* door = Spawn("props/Door", {0, 0, 0});
    ASSERT_NE(door, nullptr);
    Character("Hider", {0, 1, 0}, HIDER);
    StepSeconds(0.6f);
    EXPECT_TRUE(door->FindChild("LeftDoor")->GetComponent<ClipPlayer>()->IsPlaying());
    EXPECT_LT(door->FindChild("LeftDoor/Leaf")->GetTransform().Position().z, -0.4f);
    EXPECT_LT(door->FindChild("RightDoor/Leaf")->GetTransform().Position().z, -0.4f);
    EXPECT_EQ(ErrorsBesidesAbsentSounds(), 0) << sink.ErrorsJoined();
}

TEST_F(PropTemplatesTest, ThePondPaintsAHiderWhoseTrailDropsOneFootAtATime) {
    ASSERT_NE(Spawn("props/PaintPond", {0, 0, 0}), nullptr);
    WorldObject* hider = Character("Hider", {0, 1, 0}, HIDER);
    Step();
    ASSERT_NE(hider->GetComponent<FootPrint>(), nullptr);
    StepSeconds(0.25f);
    std::vector<WorldObject*> prints = AllNamed("FootPrint");
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_TRUE(prints[0]->Child(0)->ActiveInWorld());
    EXPECT_FALSE(prints[0]->Child(1)->ActiveInWorld());
    EXPECT_EQ(ErrorsBesidesAbsentSounds(), 0) << sink.ErrorsJoined();
}

TEST_F(PropTemplatesTest, TwoPlacedPortalPadsPointedAtEachOtherTeleport) {
    WorldObject* blue = Spawn("props/PortalBlue", {0, 0, 0});
    WorldObject* pink = Spawn("props/PortalPink", {15, 0, 15});
    ASSERT_TRUE(blue && pink);
    blue->GetComponent<Portal>()->destination = pink->GetComponent<Portal>();
    pink->GetComponent<Portal>()->destination = blue->GetComponent<Portal>();
    WorldObject* seeker = Character("Seeker", {0, 1, 0}, SEEKER);
    Step(3);
    EXPECT_TRUE(NearlyEqual(PositionOf(seeker), {15, 1, 15}));
    EXPECT_EQ(ErrorsBesidesAbsentSounds(), 0) << sink.ErrorsJoined();
}

} // namespace
} // namespace lantern
