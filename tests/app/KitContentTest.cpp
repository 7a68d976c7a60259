#include "audio/AudioSystem.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"
#include "physics/Body.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/SphereCollider.h"
#include "render/AnimationController.h"
#include "render/ClipPlayer.h"
#include "render/RenderSystem.h"
#include "render/SkinnedMeshRenderer.h"
#include "render/SpotLight.h"
#include "support/CapturingLogSink.h"
#include "support/TestWorld.h"
#include "tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lantern {
namespace {

namespace fs = std::filesystem;

constexpr int HIDER_LAYER = 6;
constexpr int SEEKER_LAYER = 7;

// The sound files come from the sound generator; until they are made, only their absence may
// show as errors.
int ErrorsBesidesAbsentSounds(const CapturingLogSink& log) {
    int errors = 0;
    for (const auto& line : log.lines) {
        if (line.level != LogLevel::Error) {
            continue;
        }
        const size_t at = line.text.find("/sounds/");
        const bool absentSound =
            at != std::string::npos && line.text.find("cannot be read") != std::string::npos;
        errors += absentSound ? 0 : 1;
    }
    return errors;
}

// Counts the touches its object is told about, by the other object's name.
class TouchRecorder : public Component {
public:
    std::vector<std::string> touched;

protected:
    void OnTriggerEnter(Collider& other) override { touched.push_back(other.Object().Name()); }
};

// The shipped kit over the game's world (null sound and drawing).
class KitContentTest : public ::testing::Test {
protected:
    KitContentTest() {
        content = ContentOf(engine);
        // Poses and spins are what these tests look at: as in a window, where they are drawn.
        engine.SetDrawn(true);
    }

    WorldObject* Spawn(const std::string& path) {
        TemplateRef stored = content->Template(path);
        EXPECT_TRUE(stored.IsValid()) << path << ": " << log.ErrorsJoined();
        return stored.IsValid() ? engine.Spawn(stored) : nullptr;
    }

    void Run(float seconds) {
        for (float done = 0; done < seconds; done += 0.02f) {
            engine.Tick(0.02f);
        }
    }

    CapturingLogSink log;
    TestWorld world{{}, log};
    Engine& engine = world.World();
    ContentLibrary* content = nullptr;
};

TEST_F(KitContentTest, BothBodiesPlayEveryStateTheCharacterRulesNameWithEveryPartFound) {
    const std::vector<std::string> states = {"Idle",  "Run",   "Seek",   "Win 1", "Win 2",
                                             "Win 3", "Win 4", "Lose 1", "Lose 2"};
    for (const char* path : {"characters/NormalBody", "characters/MonsterBody"}) {
        WorldObject* body = Spawn(path);
        ASSERT_NE(body, nullptr);
        auto* controller = body->GetComponent<AnimationController>();
        ASSERT_NE(controller, nullptr) << path;
        ASSERT_NE(controller->states, nullptr) << path;
        EXPECT_EQ(controller->states->states.size(), states.size()) << path;
        ASSERT_NE(body->FindComponentInTree<SkinnedMeshRenderer>(), nullptr)
            << path << ": the part a skin dresses";
        WorldObject* trunk = body->FindChild("Body");
        ASSERT_NE(trunk, nullptr);
        std::vector<Vec3> poses;
        for (const std::string& state : states) {
            controller->Play(state);
            Run(0.3f);
            EXPECT_EQ(controller->CurrentState(), state) << path;
            poses.push_back(trunk->GetTransform().LocalPosition() + trunk->GetTransform().LocalScale() +
                            trunk->GetTransform().LocalRotation().EulerDegrees());
        }
        // Distinct states look distinct: no two leave the body in the same pose at this moment.
        for (size_t a = 0; a < poses.size(); ++a) {
            for (size_t b = a + 1; b < poses.size(); ++b) {
                EXPECT_GT(Distance(poses[a], poses[b]), 1e-3f)
                    << path << ": " << states[a] << " and " << states[b];
            }
        }
        engine.Destroy(body);
        engine.Tick(0);
    }
    EXPECT_EQ(ErrorsBesidesAbsentSounds(log), 0) << log.ErrorsJoined();
}

TEST_F(KitContentTest, TheCharacterHidesItsCageAndConeAndTouchesOtherCharactersThroughItsTrigger) {
    WorldObject* hider = Spawn("characters/Character");
    WorldObject* seeker = Spawn("characters/Character");
    WorldObject* caught = Spawn("characters/Character");
    ASSERT_TRUE(hider && seeker && caught);
    EXPECT_EQ(hider->Layer(), HIDER_LAYER);
    for (const char* hidden : {"Cage", "RedZone", "GrubbleModel"}) {
        ASSERT_NE(hider->FindChild(hidden), nullptr) << hidden;
        EXPECT_FALSE(hider->FindChild(hidden)->OwnActive()) << hidden << " starts hidden";
    }
    EXPECT_TRUE(hider->FindChild("NormalModel")->OwnActive());
    auto* cone = hider->FindChild("RedZone")->GetComponent<SpotLight>();
    ASSERT_NE(cone, nullptr);
    EXPECT_GT(cone->color.r, cone->color.g) << "a red-tinted light";
    ASSERT_NE(hider->GetComponent<CapsuleCollider>(), nullptr);
    ASSERT_NE(hider->GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(hider->GetComponent<SphereCollider>()->isTrigger);

    seeker->SetLayer(SEEKER_LAYER);
    caught->FindChild("Cage")->SetActive(true);
    auto* hiderTouches = hider->AddComponent<TouchRecorder>();
    auto* seekerTouches = seeker->AddComponent<TouchRecorder>();
    auto* caughtTouches = caught->AddComponent<TouchRecorder>();
    hider->GetTransform().SetPosition({0, 0, 0});
    seeker->GetTransform().SetPosition({10, 0, 0});
    caught->GetTransform().SetPosition({-10, 0, 0});
    Run(0.1f);
    EXPECT_TRUE(hiderTouches->touched.empty()) << "apart, nobody touches; a character never touches itself";

    // Triggers (0.45 m) reach further than the solid capsules (0.3 m): 0.8 m apart they touch.
    seeker->GetTransform().SetPosition({0.8f, 0, 0});
    Run(0.1f);
    EXPECT_FALSE(hiderTouches->touched.empty()) << "the hider feels the seeker";
    EXPECT_FALSE(seekerTouches->touched.empty()) << "the seeker feels the hider";

    seeker->GetTransform().SetPosition({10, 0, 0});
    caught->GetTransform().SetPosition({-0.8f, 0, 0});
    Run(0.1f);
    EXPECT_FALSE(caughtTouches->touched.empty()) << "a caged character is touched through its own trigger";
    EXPECT_EQ(ErrorsBesidesAbsentSounds(log), 0) << log.ErrorsJoined();
}

TEST_F(KitContentTest, PropsLoadAndTheDoorLeavesSwingOpenHoldAndClose) {
    for (const char* path : {"props/Coin", "props/BigCoin", "props/SpeedPickup", "props/PaintPond",
                             "props/PortalBlue", "props/PortalPink", "props/PortalGreen"}) {
        WorldObject* prop = Spawn(path);
        ASSERT_NE(prop, nullptr) << path;
        bool hasTrigger = false;
        for (Collider* collider : prop->FindComponentsInTree<Collider>()) {
            hasTrigger = hasTrigger || collider->isTrigger;
        }
        EXPECT_TRUE(hasTrigger) << path;
        EXPECT_NE(prop->Layer(), HIDER_LAYER) << path << ": cone rays must pass props";
    }
    WorldObject* print = Spawn("props/FootPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->ChildCount(), 2) << "one print per foot";

    WorldObject* door = Spawn("props/Door");
    ASSERT_NE(door, nullptr);
    auto* left = door->FindChild("LeftDoor")->GetComponent<ClipPlayer>();
    auto* right = door->FindChild("RightDoor")->GetComponent<ClipPlayer>();
    ASSERT_TRUE(left && right);
    left->Play("Open Left");
    right->Play("Open Right");
    Run(0.6f);
    const Vec3 leftLeaf = door->FindChild("LeftDoor/Leaf")->GetTransform().Position();
    const Vec3 rightLeaf = door->FindChild("RightDoor/Leaf")->GetTransform().Position();
    EXPECT_LT(leftLeaf.z, -0.4f) << "open: both leaves swing to the same side";
    EXPECT_LT(rightLeaf.z, -0.4f);
    EXPECT_TRUE(left->IsPlaying()) << "held open";
    Run(2.0f);
    EXPECT_FALSE(left->IsPlaying());
    EXPECT_NEAR(door->FindChild("LeftDoor/Leaf")->GetTransform().Position().z, 0, 1e-3f) << "closed again";
    EXPECT_EQ(ErrorsBesidesAbsentSounds(log), 0) << log.ErrorsJoined();
}

} // namespace
} // namespace lantern
