#include "level/Paint.h"
#include "level/FootPrint.h"

#include "LevelWorld.h"

#include <gmock/gmock.h>

namespace lantern {
namespace {

class PaintTest : public LevelWorld {
protected:
    // Prints last 1.1 s: a trail of three prints (0.2, 0.7 and 1.2 s after the contact) that
    // ends 1.3 s after it.
    static constexpr float DURATION = 1.1f;

    Paint* Pond(const std::string& name, Vec3 position) {
        std::unique_ptr<WorldObject> pond = Prop(name, position, 1);
        auto* paint = pond->AddComponent<Paint>();
        paint->duration = DURATION;
        paint->paintSound = Clip("Splash", 0.3f);
        std::unique_ptr<WorldObject> print = Dormant("Print");
        print->CreateDormantChild("Left");
        print->CreateDormantChild("Right");
        paint->footPrintPrefab = Template(std::move(print));
        return Live(std::move(pond))->GetComponent<Paint>();
    }

    static bool Sounds(Paint* pond) { return pond->GetComponent<AudioSource>()->IsPlaying(); }
    // Which foot each print on the ground shows, oldest first: "L" for child 0, "R" for child 1.
    std::vector<std::string> Prints() const {
        std::vector<std::string> feet;
        for (WorldObject* print : AllNamed("Print")) {
            feet.push_back(print->Child(0)->OwnActive() ? "L" : "R");
        }
        return feet;
    }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(PaintTest, AHiderLeavesAlternatingPrintsWhereItStandsUntilTheTrailEnds) {
    Paint* pond = Pond("Pond", {});
    WorldObject* hider = Character("Hider", {0.3f, 0, 0}, HIDER);
    hider->GetTransform().SetLocalEulerAngles({0, 90, 0});
    Step();
    ASSERT_NE(hider->GetComponent<FootPrint>(), nullptr);
    EXPECT_TRUE(Sounds(pond));

    StepSeconds(0.15f);
    EXPECT_THAT(Prints(), IsEmpty()) << "the first print comes 0.2 s after the contact";
    StepSeconds(0.1f);
    ASSERT_THAT(Prints(), ElementsAre("L"));
    WorldObject* first = AllNamed("Print")[0];
    EXPECT_TRUE(NearlyEqual(PositionOf(first), {0.3f, 0, 0}));
    EXPECT_TRUE(NearlyEqual(first->GetTransform().Forward(), hider->GetTransform().Forward()));

    MoveTo(hider, {5, 0, 0});
    StepSeconds(0.5f);
    EXPECT_THAT(Prints(), ElementsAre("L", "R"));
    EXPECT_TRUE(NearlyEqual(PositionOf(AllNamed("Print")[1]), {5, 0, 0}));
    StepSeconds(0.5f);
    EXPECT_THAT(Prints(), ElementsAre("L", "R", "L"));

    // 1.35 s after the contact: the trail is over and the first print, 1.1 s old, has gone.
    StepSeconds(0.1f);
    EXPECT_EQ(hider->GetComponent<FootPrint>(), nullptr);
    EXPECT_THAT(Prints(), ElementsAre("R", "L"));
    StepSeconds(1);
    EXPECT_THAT(Prints(), IsEmpty()) << "each print goes on its own schedule";

    // With the trail gone the hider can be painted again.
    MoveTo(hider, {0.3f, 0, 0});
    Step();
    EXPECT_NE(hider->GetComponent<FootPrint>(), nullptr);
}

TEST_F(PaintTest, ASecondPondDoesNotRepaintARunningTrailAndSeekersAreNeverPainted) {
    Pond("First", {});
    Paint* second = Pond("Second", {10, 0, 0});
    WorldObject* hider = Character("Hider", {0.3f, 0, 0}, HIDER);
    WorldObject* seeker = Character("Seeker", {10.3f, 0, 0}, SEEKER);
    Step();
    EXPECT_EQ(seeker->GetComponent<FootPrint>(), nullptr);
    EXPECT_FALSE(Sounds(second)) << "a seeker gets no splash either";

    StepSeconds(0.5f);
    MoveTo(seeker, {-30, 0, 0});
    MoveTo(hider, {10, 0, 0});
    Step();
    EXPECT_FALSE(Sounds(second));
    EXPECT_EQ(hider->FindComponentsInTree<FootPrint>().size(), 1u);

    // The trail still ends 1.3 s after the first contact.
    StepSeconds(1.3f - 0.52f - 0.05f);
    EXPECT_NE(hider->GetComponent<FootPrint>(), nullptr);
    StepSeconds(0.1f);
    EXPECT_EQ(hider->GetComponent<FootPrint>(), nullptr);
}

} // namespace
} // namespace lantern
