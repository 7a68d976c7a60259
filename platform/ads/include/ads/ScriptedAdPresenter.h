#pragma once

#include "ads/AdPresenter.h"

#include <array>
#include <optional>

namespace lantern {

// A presenter for tests: it records what it is asked to show, and the test plays the
// player's part (and the advert's) by reporting reward, close or a failure to display.
class ScriptedAdPresenter : public AdPresenter {
public:
    void ShowFullScreen(AdKind kind, AdShowReport report) override;
    void ShowBanner(Color background) override;
    void HideBanner() override { bannerShown = false; }
    void ShowDebugScreen(const std::array<AdLoadStatus, AD_KIND_COUNT>& statuses) override;
    bool IsDebugScreenShown() const override { return debugStatuses.has_value(); }

    // The full-screen advert on screen, if any.
    std::optional<AdKind> Showing() const { return showing; }
    int ShowCount(AdKind kind) const { return shows[static_cast<int>(kind)]; }
    bool IsBannerShown() const { return bannerShown; }
    Color BannerBackground() const { return bannerBackground; }
    // What the debugging screen shows while it is up.
    const std::optional<std::array<AdLoadStatus, AD_KIND_COUNT>>& DebugStatuses() const {
        return debugStatuses;
    }
    // The developer's press on the debugging screen's close button.
    void CloseDebugScreen() { debugStatuses.reset(); }

    // Each reports about the advert on screen; false when none is. The mediation acts on
    // the report in its next frame.
    bool GrantReward();
    bool Close();
    bool FailToDisplay();

private:
    bool Report(AdShowEvent event, bool endsShowing);

    std::optional<AdKind> showing;
    AdShowReport report;
    std::array<int, AD_KIND_COUNT> shows{};
    bool bannerShown = false;
    Color bannerBackground;
    std::optional<std::array<AdLoadStatus, AD_KIND_COUNT>> debugStatuses;
};

} // namespace lantern
