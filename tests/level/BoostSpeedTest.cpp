#include "level/BoostSpeed.h"

#include "LevelWorld.h"

#include "render/Renderer.h"

namespace lantern {
namespace {

class BoostSpeedTest : public LevelWorld {
protected:
    WorldObject* Pickup() {
        std::unique_ptr<WorldObject> pickup = Prop("Speed", {});
        pickup->AddComponent<BoostSpeed>()->speedTakeParticle = Template(Dormant("SpeedBurst"));
        return Live(std::move(pickup));
    }
};

struct Taker {
    const char* name;
    int layer;
    bool isCharacter;
    bool takes;
};

TEST_F(BoostSpeedTest, AnyCharacterInARoleTakesItOnce) {
    const Taker cases[] = {
        {"hider", HIDER, true, true},
        {"seeker", SEEKER, true, true},
        {"character without a role", 0, true, false},
        {"hider-layer object that is no character", HIDER, false, false},
    };
    for (const Taker& each : cases) {
        SCOPED_TRACE(each.name);
        WorldObject* pickup = Pickup();
        Ref<WorldObject> pickupRef = pickup;
        WorldObject* taker = each.isCharacter ? Character("Taker", {0.3f, 0, 0}, each.layer)
                                              : NotACharacter("Taker", {0.3f, 0, 0}, each.layer);
        Step(2);
        EXPECT_EQ(pickup->GetComponent<BoostSpeed>()->IsTaken(), each.takes);
        EXPECT_EQ(pickup->FindComponentInTree<Renderer>()->IsEnabled(), !each.takes);
        EXPECT_EQ(pickup->GetComponent<Collider>()->IsEnabled(), !each.takes);
        EXPECT_EQ(pickup->GetComponent<AudioSource>()->IsPlaying(), each.takes);
        EXPECT_EQ(AllNamed("SpeedBurst").size(), each.takes ? 1u : 0u);

        // A second character arriving later gets nothing; an untaken pickup is still there for
        // it.
        WorldObject* hider = Character("Hider", {-0.3f, 0, 0}, HIDER);
        Step(2);
        auto* first = taker->GetComponent<CountingCharacter>();
        EXPECT_EQ(first != nullptr ? first->doubleSpeeds : 0, each.takes ? 1 : 0);
        EXPECT_EQ(hider->GetComponent<CountingCharacter>()->doubleSpeeds, each.takes ? 0 : 1);

        StepSeconds(BoostSpeed::REMOVE_DELAY + 0.1f);
        EXPECT_FALSE(pickupRef.IsValid()) << "removed 3 s after it was taken";
        engine.Destroy(taker);
        engine.Destroy(hider);
        for (WorldObject* burst : AllNamed("SpeedBurst")) {
            engine.Destroy(burst);
        }
        Step();
    }
}

} // namespace
} // namespace lantern
