#include "render/AnimationController.h"

#include "RenderWorld.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

// Asks for a state every frame, as a character's movement code does.
class StateAsker : public Component {
public:
    // Public so that a test can change the wish between frames; the next frame passes the new name
    // on.
    std::string state = "Run";

protected:
    void OnFrame() override { GetComponent<AnimationController>()->Play(state); }
};

struct CharacterWorld : RenderWorld {
    // The spawned object is used without a null check, so the template must load before any test
    // body can run.
    CharacterWorld() {
        character = engine.Spawn(content->Template("models/Character"));
        controller = character->GetComponent<AnimationController>();
    }
    // The path must name an existing child, because the result of FindChild is used unchecked.
    Transform& Part(const char* path) { return character->FindChild(path)->GetTransform(); }
    float ArmRoll() { return Part("Body/Arm").LocalRotation().EulerDegrees().z; }

    WorldObject* character = nullptr;
    AnimationController* controller = nullptr;
};

TEST(AnimationControllerTest, StartsInTheFirstStateAndPosesItsChildrenOnScaledTime) {
    CharacterWorld world;
    ASSERT_NE(world.controller, nullptr) << world.sink.ErrorsJoined();
    EXPECT_EQ(world.controller->CurrentState(), "Idle");
    world.Run(0.5f);
    EXPECT_NEAR(world.ArmRoll(), 45, 0.05f);
    // The total is now 2.5 s, which is 0.5 s into the second round of the 2 s loop, so the arm is
    // back at the same 45 degrees.
    world.Run(2.0f);
    EXPECT_NEAR(world.ArmRoll(), 45, 0.05f) << "the idle state loops every 2 s";

    world.engine.GetTime().SetTimeScale(0);
    world.Run(0.5f);
    EXPECT_NEAR(world.ArmRoll(), 45, 0.05f) << "a paused game freezes the pose";
    EXPECT_EQ(world.sink.CountErrors(), 0) << world.sink.ErrorsJoined();
}

TEST(AnimationControllerTest, PlaySwitchesAtOnceAndAskingForTheCurrentStateDoesNotRestartIt) {
    CharacterWorld world;
    auto* asker = world.character->AddComponent<StateAsker>();
    // This one frame makes the switch and leaves the new state at time 0. The three frames that
    // follow bring StateTime to 0.3, not 0.4.
    world.Run(0.1f);
    EXPECT_EQ(world.controller->CurrentState(), "Run");
    EXPECT_NEAR(world.Part("Body").LocalPosition().y, 0, 1e-5)
        << "the new state's first pose shows that frame";
    world.Run(0.3f);
    EXPECT_NEAR(world.controller->StateTime(), 0.3, 1e-5) << "asked every frame, the state kept running";
    EXPECT_NEAR(world.Part("Body").LocalPosition().y, 0.6f, 1e-4);

    asker->state = "Win 1";
    world.Run(0.1f);
    EXPECT_EQ(world.controller->CurrentState(), "Win 1");
    EXPECT_EQ(world.controller->StateTime(), 0);
    EXPECT_TRUE(NearlyEqual(world.Part("Body").LocalScale(), Vec3::One()));
    world.Run(1.5f);
    EXPECT_FALSE(world.controller->IsPlaying()) << "a state that does not loop ends";
    EXPECT_EQ(world.controller->CurrentState(), "Win 1") << "and stays current, holding its last pose";
    EXPECT_TRUE(NearlyEqual(world.Part("Body").LocalScale(), Vec3{2, 2, 2}));
}

TEST(AnimationControllerTest, AnUnknownStateIsAnErrorLineAndChangesNothing) {
    CharacterWorld world;
    world.Run(0.5f);
    world.controller->Play("Win 5");
    EXPECT_EQ(world.controller->CurrentState(), "Idle");
    EXPECT_NEAR(world.controller->StateTime(), 0.5, 1e-5);
    EXPECT_TRUE(world.sink.Contains("Character: AnimationController has no state 'Win 5' in 'Character'"));

    auto* bare = world.engine.CreateObject("Bare")->AddComponent<AnimationController>();
    bare->Play("Idle");
    EXPECT_EQ(bare->CurrentState(), "");
    EXPECT_TRUE(world.sink.Contains("Bare: AnimationController has no state 'Idle' (no state set)"));
}

TEST(AnimationControllerTest, ContentErrorsNameTheFileTheStateAndTheMissingChildAndTheRestLoads) {
    RenderWorld world;
    auto partial = world.content->Load<AnimationStateSet>("anim/MissingClip.json");
    ASSERT_NE(partial, nullptr) << "a bad clip costs its state, not the set";
    EXPECT_NE(partial->Find("Idle"), nullptr);
    EXPECT_EQ(partial->Find("Jump"), nullptr);
    EXPECT_TRUE(world.sink.Contains("anim/MissingClip.json: state 'Jump' field 'clip':"));
    EXPECT_TRUE(world.sink.Contains("anim/Jump.json"));

    auto* controller = world.engine.CreateObject("Armless")->AddComponent<AnimationController>();
    controller->states = world.content->Load<AnimationStateSet>("anim/Character.json");
    for (const char* state : {"Idle", "Run", "Idle"}) {
        controller->Play(state);
        world.Run(0.1f);
    }
    EXPECT_TRUE(world.sink.Contains(
        "Armless: animation clip 'Idle' (anim/Idle.json): no child 'Body/Arm'; its track is skipped"));
    int reports = 0;
    for (const auto& line : world.sink.lines) {
        reports += line.text.find("no child 'Body/Arm'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

} // namespace
} // namespace lantern
