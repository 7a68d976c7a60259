#pragma once

#include "core/Math.h"

#include <functional>
#include <string>

namespace lantern {

// The static face of the ad mediation that the game calls. Every call reaches the
// mediation that InstallAds made for the running engine; with none installed, nothing is
// loaded or shown and rewarded requests fail at once. Main thread only.
class TrelMediation_AdaptSwitcher {
public:
    // The colour of the strip behind the banner, read by Setup. InstallAds and the
    // engine's shutdown put it back to opaque black.
    static Color bannerBackgroundColor;

    // Starts loading every kind of advert. With isShowInterBackupForVideoNotAvailable, a
    // rewarded request that finds no video shows a loaded interstitial in its place.
    static void Setup(bool isShowInterBackupForVideoNotAvailable);
    // True once a banner has loaded.
    static bool IsBannerReady();
    static void ShowBanner();
    static void HideBanner();
    // Shows a loaded interstitial or does nothing. `where` names the placement;
    // neither it nor `maxLevel` selects the advert.
    static void ShowInterstitial(const std::string& where, int maxLevel);
    // Puts the test network's debugging screen up: each kind of advert with its state, its
    // load attempts and its last error, until its close button is pressed. For developers;
    // nothing in a player's flow calls it.
    static void ShowMediationDebugger();
    // See AdMediation::ShowRewardedVideo for the outcomes.
    static void ShowRewardedVideo(std::function<void()> onComplete, std::function<void()> onFail,
                                  const std::string& where, int maxLevel);
};

} // namespace lantern
