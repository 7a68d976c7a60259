#include "ads/TrelMediation_AdaptSwitcher.h"

#include "ads/AdMediation.h"

namespace lantern {

// Read only in Setup, so a value assigned later is passed on only by another Setup call.
Color TrelMediation_AdaptSwitcher::bannerBackgroundColor{0, 0, 0, 1};

void TrelMediation_AdaptSwitcher::Setup(bool isShowInterBackupForVideoNotAvailable) {
    if (AdMediation* mediation = AdMediation::Current(); mediation != nullptr) {
        mediation->Setup(isShowInterBackupForVideoNotAvailable, bannerBackgroundColor);
    }
}

bool TrelMediation_AdaptSwitcher::IsBannerReady() {
    AdMediation* mediation = AdMediation::Current();
    return mediation != nullptr && mediation->IsBannerReady();
}

void TrelMediation_AdaptSwitcher::ShowBanner() {
    if (AdMediation* mediation = AdMediation::Current(); mediation != nullptr) {
        mediation->ShowBanner();
    }
}

void TrelMediation_AdaptSwitcher::HideBanner() {
    if (AdMediation* mediation = AdMediation::Current(); mediation != nullptr) {
        mediation->HideBanner();
    }
}

void TrelMediation_AdaptSwitcher::ShowInterstitial(const std::string& where, int) {
    if (AdMediation* mediation = AdMediation::Current(); mediation != nullptr) {
        mediation->ShowInterstitial(where);
    }
}

void TrelMediation_AdaptSwitcher::ShowMediationDebugger() {
    if (AdMediation* mediation = AdMediation::Current(); mediation != nullptr) {
        mediation->ShowDebugScreen();
    }
}

void TrelMediation_AdaptSwitcher::ShowRewardedVideo(std::function<void()> onComplete,
                                                    std::function<void()> onFail, const std::string& where,
                                                    int) {
    AdMediation* mediation = AdMediation::Current();
    // A rewarded request must not vanish silently: without a mediation onFail runs at once, inside
    // this call.
    if (mediation == nullptr) {
        if (onFail) {
            onFail();
        }
        return;
    }
    mediation->ShowRewardedVideo(std::move(onComplete), std::move(onFail), where);
}

} // namespace lantern
