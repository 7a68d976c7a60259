#pragma once

#include "ads/AdKind.h"
#include "ads/AdLoadStatus.h"
#include "core/Math.h"

#include <array>
#include <functional>

namespace lantern {

// What happened to a full-screen advert on screen.
enum class AdShowEvent {
    Rewarded,     // the rewarded video granted its reward; it may still be on screen
    Closed,       // the player closed it
    DisplayFailed // it could not be shown; nothing was on screen
};

// Told about the advert that one ShowFullScreen call put up. It may be called from any
// thread; the mediation acts on it in its next frame on the main thread.
using AdShowReport = std::function<void(AdShowEvent)>;

// Puts loaded adverts on screen.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Shows an interstitial or a rewarded video over everything, reporting to `report` until
    // it is closed or fails to display.
    virtual void ShowFullScreen(AdKind kind, AdShowReport report) = 0;
    // Shows the banner at the bottom centre of the screen on a strip of `background` colour.
    virtual void ShowBanner(Color background) = 0;
    virtual void HideBanner() = 0;
    // [Units: s of the device clock, Limit: >= 0] each frame spent under a full-screen advert
    // while the app is in front; the game's clocks stand still then, so an advert that runs
    // for a while (a video) keeps its own time from these.
    virtual void Advance(float realSeconds) {}

    // The mediation's debugging screen, for developers: shows it over everything with one
    // status per kind, or when it is up already, shows these statuses instead. It closes by
    // its own button. A presenter without one shows nothing.
    virtual void ShowDebugScreen(const std::array<AdLoadStatus, AD_KIND_COUNT>& statuses) {}
    virtual bool IsDebugScreenShown() const { return false; }
};

} // namespace lantern
