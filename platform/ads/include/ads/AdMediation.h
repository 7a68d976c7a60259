#pragma once

#include "ads/AdKind.h"
#include "ads/AdNetwork.h"
#include "ads/AdPresenter.h"
#include "core/EngineSystem.h"
#include "core/Math.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace lantern {

class AdInbox;
class AdLoadSlot;
class Engine;

struct AdsDef {
    // The built-in test network's settings, a content path; read when `network` is nullptr.
    std::string configPath = "ads/TestNetwork.json";
    // nullptr: the built-in test network.
    std::unique_ptr<AdNetwork> network;
    // nullptr: full-screen interface overlays on a canvas drawn above everything.
    std::unique_ptr<AdPresenter> presenter;
    // [Units: s of unscaled time, Limit: >= 0] how long the overlay's rewarded video runs
    // before it grants its reward.
    float rewardedVideoSeconds = 5;
};

// Keeps one advert of each kind loaded and turns requests into shown adverts and outcomes.
//
// After each showing the next advert of that kind is loaded; a failed load is tried again
// after 2^min(6, n) seconds of unscaled time, n being the failures in a row. Every outcome
// reaches its caller on the main thread inside a frame (or, when nothing can be shown, inside
// the request), whatever thread the network or the presenter reports from.
//
// While a full-screen advert is on screen the engine is suspended (no game time passes, no
// component steps, sound pauses); its outcome reaches the caller once it is closed.
//
// All calls are for the main thread.
class AdMediation : public EngineSystem {
public:
    FramePhase Phase() const override { return FramePhase::Services; }
    AdMediation(Engine& engine, std::unique_ptr<AdNetwork> network, std::unique_ptr<AdPresenter> presenter);
    ~AdMediation() override;
    AdMediation(const AdMediation&) = delete;
    AdMediation& operator=(const AdMediation&) = delete;

    // Starts loading every kind. With `showInterstitialForMissingVideo`, a rewarded request
    // that finds no video loaded shows a loaded interstitial instead. A second call only
    // changes the settings.
    void Setup(bool showInterstitialForMissingVideo, Color bannerBackground);
    bool IsSetUp() const { return setUp; }

    bool IsLoaded(AdKind kind) const;
    // The kind's state, load attempts and last error, as the debugging screen shows them.
    AdLoadStatus Status(AdKind kind) const;
    // Puts the presenter's debugging screen up; it follows every change of the statuses until
    // its close button is pressed. Nothing else changes: loads, requests and the game go on.
    void ShowDebugScreen();
    // True while a full-screen advert is on screen.
    bool IsShowingFullScreen() const { return showing.has_value(); }

    bool IsBannerReady() const { return IsLoaded(AdKind::Banner); }
    // Shows the loaded banner; does nothing while none is loaded.
    void ShowBanner();
    void HideBanner();
    bool IsBannerShown() const { return bannerShown; }

    // Shows a loaded interstitial; false (and nothing shown) when none is loaded or a
    // full-screen advert is already on screen. It never reports to a rewarded request.
    bool ShowInterstitial(const std::string& where);
    // Exactly one of the actions is called at most once, and only for this request:
    //  - a video is loaded: it is shown; once it is closed, onComplete if it granted its
    //    reward, onFail if it was closed before;
    //  - no video, but an interstitial and the substitute setting: the interstitial is
    //    shown; onComplete when it is closed;
    //  - nothing to show (or a full-screen advert already up): onFail inside this call;
    //  - the advert fails to display: onFail.
    // A request made while a full-screen advert is up fails at once and leaves the request
    // of the advert on screen to its own outcome. Empty actions are allowed.
    void ShowRewardedVideo(std::function<void()> onComplete, std::function<void()> onFail,
                           const std::string& where);

    void OnFrameEnd(Engine& engine) override;
    void OnSuspendedFrame(Engine& engine, float realSeconds) override;
    void OnShutdown(Engine& engine) override;

    // The instance the static facade reaches: the last one installed whose engine is still
    // running, or nullptr.
    static AdMediation* Current();

private:
    struct RewardedRequest {
        uint64_t id = 0;
        std::function<void()> onComplete;
        std::function<void()> onFail;
    };
    struct Showing {
        uint64_t showId = 0;
        AdKind kind = AdKind::Interstitial;
        // The rewarded request this advert answers; 0 for a plain interstitial.
        uint64_t requestId = 0;
        // The video granted its reward; the caller hears of it when it is closed.
        bool rewarded = false;
    };

    AdLoadSlot& Slot(AdKind kind) const { return *slots[static_cast<int>(kind)]; }
    std::array<AdLoadStatus, AD_KIND_COUNT> Statuses() const;
    // Shows the statuses anew when the debugging screen is up; called on every change of them.
    void RefreshDebugScreen();
    void StartLoad(AdKind kind);
    void OnLoadEnded(AdKind kind, const AdLoadResult& result);
    void RetryDueLoads();
    void Update(float seconds);
    void StartShow(AdKind kind, uint64_t requestId, const std::string& where);
    void OnShowEvent(uint64_t showId, AdShowEvent event);
    void EndShow();
    // Takes the actions of the request if it is still the held one.
    std::optional<RewardedRequest> TakeRequest(uint64_t requestId);

    Engine& engine;
    std::unique_ptr<AdNetwork> network;
    std::unique_ptr<AdPresenter> presenter;
    std::shared_ptr<AdInbox> inbox;
    std::array<std::unique_ptr<AdLoadSlot>, AD_KIND_COUNT> slots;
    bool setUp = false;
    bool substituteInterstitial = false;
    Color bannerBackground;
    bool bannerShown = false;
    RewardedRequest held;
    uint64_t lastRequestId = 0;
    std::optional<Showing> showing;
    uint64_t lastShowId = 0;
};

// Adds the mediation and makes it the one the static facade reaches, replacing the one of
// any earlier engine; the engine's shutdown clears it again. Without a content library the
// test network has no settings and loads nothing (an error line says so).
AdMediation* InstallAds(Engine& engine, AdsDef def = {});

} // namespace lantern
