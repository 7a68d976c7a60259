#include "AdScene.h"

#include "ads/TrelMediation_AdaptSwitcher.h"

namespace lantern::testing {
namespace {

using AdDebugScreenTest = AdScene;

// One kind's line on the debugging screen.
struct Shown {
    std::string state;
    int loadAttempts;
    std::string lastError;
};

void ExpectShown(const ScriptedAdPresenter& presenter, AdKind kind, const Shown& expected) {
    SCOPED_TRACE(AdKindName(kind));
    ASSERT_TRUE(presenter.DebugStatuses().has_value()) << "the screen is up";
    const AdLoadStatus& status = (*presenter.DebugStatuses())[static_cast<int>(kind)];
    EXPECT_EQ(status.kind, kind);
    EXPECT_EQ(status.state, expected.state);
    EXPECT_EQ(status.loadAttempts, expected.loadAttempts);
    EXPECT_EQ(status.lastError, expected.lastError);
}

TEST_F(AdDebugScreenTest, ShowsEachKindsStateAttemptsAndLastErrorAndFollowsThemUntilClosed) {
    TrelMediation_AdaptSwitcher::ShowMediationDebugger();
    ExpectShown(*presenter, AdKind::Rewarded, {"not set up", 0, ""});

    mediation->Setup(true, Color{});
    network->Fail(AdKind::Banner, "network error");
    network->Succeed(AdKind::Interstitial);
    Frame();
    ExpectShown(*presenter, AdKind::Banner, {"waiting 2 s to retry", 1, "network error"});
    ExpectShown(*presenter, AdKind::Interstitial, {"ready", 1, ""});
    ExpectShown(*presenter, AdKind::Rewarded, {"loading", 1, ""});

    // The retry loads and the banner goes up; the error stays on record.
    for (int i = 0; i < 8; ++i) {
        Frame();
    }
    ExpectShown(*presenter, AdKind::Banner, {"loading", 2, "network error"});
    network->Succeed(AdKind::Banner);
    Frame();
    mediation->ShowBanner();
    ExpectShown(*presenter, AdKind::Banner, {"on screen", 2, "network error"});

    // An interstitial in place of the missing video is on screen, then loads anew.
    RequestVideo(outcomes);
    ExpectShown(*presenter, AdKind::Interstitial, {"on screen", 1, ""});
    presenter->Close();
    Frame();
    ExpectShown(*presenter, AdKind::Interstitial, {"loading", 2, ""});
    EXPECT_EQ(outcomes, "C") << "the screen leaves the requests to their outcomes";

    presenter->CloseDebugScreen();
    network->Succeed(AdKind::Interstitial);
    Frame();
    EXPECT_FALSE(presenter->DebugStatuses().has_value()) << "a change does not bring it back";
}

} // namespace
} // namespace lantern::testing
