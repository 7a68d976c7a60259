#include "services/AdManager.h"

#include "ads/TrelMediation_AdaptSwitcher.h"
#include "core/Engine.h"
#include "core/TypeRegistry.h"

namespace lantern {

void AdManager::OnCreate() {
    isDuplicate = !Services::ClaimSingleInstance(*this, Object());
    if (isDuplicate) {
        return;
    }
    // A transparent strip: the banner sits over the game without a bar of its own.
    TrelMediation_AdaptSwitcher::bannerBackgroundColor = Color{0, 0, 0, 0};
    // A player who asks for a video when none is loaded sees an interstitial instead.
    TrelMediation_AdaptSwitcher::Setup(true);
}

void AdManager::OnStart() {
    if (!isDuplicate) {
        StartRoutine(ShowBannerWhenReady());
    }
}

void AdManager::OnDestroy() {
    Services::Release(*this);
}

Routine AdManager::ShowBannerWhenReady() {
    co_await WaitUntil([] { return TrelMediation_AdaptSwitcher::IsBannerReady(); });
    TrelMediation_AdaptSwitcher::ShowBanner();
}

void AdManager::ShowInterstitial(const std::string& where) {
    TrelMediation_AdaptSwitcher::ShowInterstitial(where, 0);
}

void AdManager::ShowRewardVideo(const std::string& where, std::function<void(bool)> isComplete) {
    auto success = [isComplete] {
        if (isComplete) {
            isComplete(true);
        }
    };
    auto fail = [isComplete] {
        if (isComplete) {
            isComplete(false);
        }
    };
    TrelMediation_AdaptSwitcher::ShowRewardedVideo(success, fail, where, 0);
}

void AdManager::HideBanner() {
    TrelMediation_AdaptSwitcher::HideBanner();
}

void AdManager::Describe(TypeBuilder<AdManager>& type) {
    type.Name("AdManager").State(&AdManager::isDuplicate);
}

} // namespace lantern
