#include "ads/AdMediation.h"
#include "ads/ScriptedAdNetwork.h"
#include "audio/AudioSystem.h"
#include "audio/NullAudioBackend.h"
#include "core/Engine.h"
#include "core/FrameRunner.h"
#include "input/Input.h"
#include "input/ScriptedInput.h"
#include "interface/UiRect.h"
#include "support/CapturingLogSink.h"

#include <gtest/gtest.h>

namespace lantern::testing {
namespace {

// A game's offer of a video: it runs out after a few seconds of unscaled time, the way an
// "extra coins" prompt does, and counts the frame steps it was given.
class TimedOffer : public Component {
public:
    double secondsLeft = 3;
    int frames = 0;

protected:
    void OnFrame() override {
        frames += 1;
        secondsLeft -= GetTime().UnscaledDeltaTime();
    }
};

class AdSuspensionTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.25f;

    AdSuspensionTest() {
        auto backend = std::make_unique<NullAudioBackend>();
        sound = backend.get();
        InstallAudio(engine, std::move(backend));
        auto scripted = std::make_unique<ScriptedAdNetwork>();
        network = scripted.get();
        mediation = InstallAds(engine, AdsDef{.network = std::move(scripted), .rewardedVideoSeconds = 5});
        offer = engine.CreateObject("Offer")->AddComponent<TimedOffer>();
        mediation->Setup(true, Color{});
        network->Succeed(AdKind::Rewarded);
        Frame();
    }

    void Frame() { frames.Frames(1); }

    void TapClose() {
        WorldObject* close = engine.FindByName("AdOverlay")->FindChild("Rewarded/Close");
        ScriptedInput* script = engine.GetSystem<Input>()->Scripted();
        script->BeginTouch(0, close->GetComponent<UiRect>()->ScreenRect().Center());
        Frame();
        script->EndTouch(0);
        Frame();
    }

    CapturingLogSink log;
    Engine engine{EngineDef{.logSink = &log}};
    NullAudioBackend* sound = nullptr;
    ScriptedAdNetwork* network = nullptr;
    AdMediation* mediation = nullptr;
    TimedOffer* offer = nullptr;
    FrameRunner frames{engine, FRAME};
};

TEST_F(AdSuspensionTest, TheGameStandsStillUnderAVideoAndHearsItsOutcomeOnceItCloses) {
    const double offerLeft = offer->secondsLeft;
    const int offerFrames = offer->frames;
    const double scaled = engine.GetTime().ScaledTime();
    const double unscaled = engine.GetTime().UnscaledTime();
    std::string outcomes;

    // The offer's button asks for the video inside a frame.
    mediation->ShowRewardedVideo([&] { outcomes += 'C'; }, [&] { outcomes += 'F'; }, "offer");
    frames.Seconds(10);
    EXPECT_TRUE(engine.IsSuspendedFor(SuspendReason::FullScreenAdvert));
    EXPECT_TRUE(sound->IsPaused());
    EXPECT_EQ(offer->frames, offerFrames) << "no frame step reaches the game under the video";
    EXPECT_EQ(offer->secondsLeft, offerLeft) << "the offer's countdown did not run out under the video";
    EXPECT_EQ(engine.GetTime().ScaledTime(), scaled);
    EXPECT_EQ(engine.GetTime().UnscaledTime(), unscaled);
    EXPECT_EQ(outcomes, "") << "the reward waits for the video to close";

    TapClose();
    EXPECT_EQ(outcomes, "");
    Frame();
    EXPECT_EQ(outcomes, "C");
    EXPECT_FALSE(engine.IsSuspended());
    EXPECT_FALSE(sound->IsPaused());
    Frame();
    EXPECT_EQ(offer->frames, offerFrames + 1);
    EXPECT_FLOAT_EQ(static_cast<float>(offer->secondsLeft), static_cast<float>(offerLeft - FRAME));
}

TEST_F(AdSuspensionTest, AVideoBehindAMinimisedWindowWaitsWithTheGame) {
    std::string outcomes;
    mediation->ShowRewardedVideo([&] { outcomes += 'C'; }, [&] { outcomes += 'F'; }, "offer");
    engine.SetSuspended(SuspendReason::Minimised, true);
    frames.Seconds(10);
    engine.SetSuspended(SuspendReason::Minimised, false);
    TapClose();
    Frame();
    EXPECT_EQ(outcomes, "F") << "ten seconds in the background do not watch a five-second video";
}

} // namespace
} // namespace lantern::testing
