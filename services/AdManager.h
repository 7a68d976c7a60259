#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "services/Services.h"

#include <functional>
#include <string>

namespace lantern {

template <class T> class TypeBuilder;

// The one place the game asks for adverts: the banner it starts itself, interstitials between
// matches and rewarded videos whose outcome reaches the caller as one yes/no callback. Every
// request names its placement (`where`), which does not choose the advert.
class AdManager : public Component {
public:
    static void Describe(TypeBuilder<AdManager>& type);
    // The live instance; empty when there is none. The requests do not need it.
    static constexpr ServiceRef<AdManager> Ins{};

    // Shows a loaded interstitial now, or nothing; there is no outcome.
    static void ShowInterstitial(const std::string& where);
    // Shows a rewarded video (or an interstitial in its place) and calls `isComplete` once:
    // true when the player earned the reward, false when the request ended without it,
    // before this call returns when nothing can be shown. An empty callback reports to nobody.
    static void ShowRewardVideo(const std::string& where, std::function<void(bool)> isComplete);
    static void HideBanner();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine ShowBannerWhenReady();

    // A second copy removes itself and does no start-up work.
    bool isDuplicate = false;
};

} // namespace lantern
