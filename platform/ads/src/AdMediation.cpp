#include "ads/AdMediation.h"

#include "AdInbox.h"
#include "AdLoadSlot.h"
#include "UiAdPresenter.h"
#include "ads/TestAdNetwork.h"
#include "ads/TrelMediation_AdaptSwitcher.h"
#include "content/ContentLibrary.h"
#include "core/Engine.h"

namespace lantern {

namespace {

// The mediation the static facade reaches. Main thread only, like the facade.
AdMediation* current = nullptr;

const Color DEFAULT_BANNER_BACKGROUND = Color::Black();

// As a std::string the name can be joined to literals with +, which two plain character pointers
// cannot.
std::string Kind(AdKind kind) {
    return AdKindName(kind);
}

} // namespace

AdMediation::AdMediation(Engine& engine, std::unique_ptr<AdNetwork> network,
                         std::unique_ptr<AdPresenter> presenter)
    : engine(engine), network(std::move(network)), presenter(std::move(presenter)),
      inbox(std::make_shared<AdInbox>()), bannerBackground(DEFAULT_BANNER_BACKGROUND) {
    for (auto& slot : slots) {
        slot = std::make_unique<AdLoadSlot>();
    }
}

// Defined here, where AdLoadSlot is a complete type, as deleting the slots needs it. A later
// install may have made another mediation current, so only its own pointer is cleared.
AdMediation::~AdMediation() {
    if (current == this) {
        current = nullptr;
    }
}

AdMediation* AdMediation::Current() {
    return current;
}

void AdMediation::Setup(bool showInterstitialForMissingVideo, Color background) {
    substituteInterstitial = showInterstitialForMissingVideo;
    bannerBackground = background;
    // A second load of a kind must not start while one runs or an advert is ready. The new
    // background reaches the presenter only with the next ShowBanner.
    if (setUp) {
        return;
    }
    setUp = true;
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        StartLoad(kind);
    }
}

bool AdMediation::IsLoaded(AdKind kind) const {
    return Slot(kind).IsReady();
}

AdLoadStatus AdMediation::Status(AdKind kind) const {
    const AdLoadSlot& slot = Slot(kind);
    // A shown banner stays loaded; to whoever looks, it is on screen.
    const bool onScreen = kind == AdKind::Banner && bannerShown && slot.IsReady();
    return AdLoadStatus{.kind = kind,
                        .state = onScreen ? "on screen" : slot.StateText(),
                        .loadAttempts = slot.LoadAttempts(),
                        .lastError = slot.LastError()};
}

std::array<AdLoadStatus, AD_KIND_COUNT> AdMediation::Statuses() const {
    return {Status(AdKind::Banner), Status(AdKind::Interstitial), Status(AdKind::Rewarded)};
}

void AdMediation::ShowDebugScreen() {
    engine.GetLog().Info("Ads: showing the debugging screen");
    presenter->ShowDebugScreen(Statuses());
}

void AdMediation::RefreshDebugScreen() {
    if (presenter->IsDebugScreenShown()) {
        presenter->ShowDebugScreen(Statuses());
    }
}

void AdMediation::ShowBanner() {
    if (!IsBannerReady()) {
        engine.GetLog().Info("Ads: no banner loaded yet; nothing shown");
        return;
    }
    presenter->ShowBanner(bannerBackground);
    bannerShown = true;
    RefreshDebugScreen();
}

void AdMediation::HideBanner() {
    if (bannerShown) {
        presenter->HideBanner();
        bannerShown = false;
        RefreshDebugScreen();
    }
}

bool AdMediation::ShowInterstitial(const std::string& where) {
    if (showing.has_value() || !IsLoaded(AdKind::Interstitial)) {
        engine.GetLog().Info("Ads: no interstitial to show for '" + where + "'");
        return false;
    }
    // Request id 0 matches no rewarded request, so closing this advert calls no action.
    StartShow(AdKind::Interstitial, 0, where);
    return true;
}

void AdMediation::ShowRewardedVideo(std::function<void()> onComplete, std::function<void()> onFail,
                                    const std::string& where) {
    if (showing.has_value()) {
        // The advert on screen still answers its own request; this one cannot be shown.
        engine.GetLog().Info("Ads: an advert is already on screen; nothing more shown for '" + where + "'");
        if (onFail) {
            onFail();
        }
        return;
    }
    held = RewardedRequest{++lastRequestId, std::move(onComplete), std::move(onFail)};
    uint64_t requestId = held.id;
    if (IsLoaded(AdKind::Rewarded)) {
        StartShow(AdKind::Rewarded, requestId, where);
    } else if (substituteInterstitial && IsLoaded(AdKind::Interstitial)) {
        StartShow(AdKind::Interstitial, requestId, where);
    } else {
        engine.GetLog().Info("Ads: no rewarded video to show for '" + where + "'");
        if (std::optional<RewardedRequest> request = TakeRequest(requestId); request && request->onFail) {
            request->onFail();
        }
    }
}

void AdMediation::OnFrameEnd(Engine&) {
    Update(engine.GetTime().UnscaledDeltaTime());
}

void AdMediation::OnSuspendedFrame(Engine&, float realSeconds) {
    // A video in front runs on; one behind a minimised or unfocused window waits with the game.
    bool inFront =
        !engine.IsSuspendedFor(SuspendReason::Minimised) && !engine.IsSuspendedFor(SuspendReason::FocusLost);
    if (showing.has_value() && inFront) {
        presenter->Advance(realSeconds);
    }
    Update(realSeconds);
}

void AdMediation::Update(float seconds) {
    network->Update(seconds);
    inbox->RunPosted();
    RetryDueLoads();
}

void AdMediation::OnShutdown(Engine&) {
    // Drops the caller's actions, so no later event can call into the game. The colour is reset
    // only by the current mediation, as otherwise it belongs to a newer engine.
    held = RewardedRequest{};
    if (current == this) {
        current = nullptr;
        TrelMediation_AdaptSwitcher::bannerBackgroundColor = DEFAULT_BANNER_BACKGROUND;
    }
}

void AdMediation::StartLoad(AdKind kind) {
    Slot(kind).BeginLoad();
    RefreshDebugScreen();
    // The inbox is shared so that a network reporting late, from its own thread, never
    // touches a mediation that is gone: what it posts is then simply never run.
    network->Load(kind, [inbox = inbox, this, kind](AdLoadResult result) {
        inbox->Post([this, kind, result = std::move(result)] { OnLoadEnded(kind, result); });
    });
}

void AdMediation::OnLoadEnded(AdKind kind, const AdLoadResult& result) {
    AdLoadSlot& slot = Slot(kind);
    if (slot.GetState() != AdLoadSlot::State::Loading) {
        return;
    }
    if (result.loaded) {
        slot.Loaded();
        engine.GetLog().Info("Ads: " + Kind(kind) + " loaded");
        RefreshDebugScreen();
        return;
    }
    double delay = slot.Failed(engine.GetTime().UnscaledTime(), result.reason);
    RefreshDebugScreen();
    engine.GetLog().Info("Ads: " + Kind(kind) + " failed to load (" + result.reason + "); next try in " +
                         std::to_string(static_cast<int>(delay)) + " s");
}

void AdMediation::RetryDueLoads() {
    double now = engine.GetTime().UnscaledTime();
    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        if (Slot(kind).RetryDue(now)) {
            StartLoad(kind);
        }
    }
}

void AdMediation::StartShow(AdKind kind, uint64_t requestId, const std::string& where) {
    Slot(kind).BeginShow();
    RefreshDebugScreen();
    uint64_t showId = ++lastShowId;
    showing = Showing{showId, kind, requestId};
    engine.SetSuspended(SuspendReason::FullScreenAdvert, true);
    engine.GetLog().Info("Ads: showing " + Kind(kind) + " for '" + where + "'");
    presenter->ShowFullScreen(kind, [inbox = inbox, this, showId](AdShowEvent event) {
        inbox->Post([this, showId, event] { OnShowEvent(showId, event); });
    });
}

void AdMediation::OnShowEvent(uint64_t showId, AdShowEvent event) {
    if (!showing.has_value() || showing->showId != showId) {
        return; // a report about an advert that is no longer up
    }
    if (event == AdShowEvent::Rewarded) {
        // Kept until it is closed: the game is stopped under the video and must not act yet.
        showing->rewarded = showing->kind == AdKind::Rewarded;
        return;
    }
    Showing shown = *showing;
    // Closed or failed: the advert is gone, so the next one can load (and a new request,
    // made by the outcome below, can already find the other kind).
    EndShow();
    std::optional<RewardedRequest> request = TakeRequest(shown.requestId);
    if (event == AdShowEvent::DisplayFailed) {
        engine.GetLog().Info("Ads: the " + Kind(shown.kind) + " failed to display");
    }
    if (!request.has_value()) {
        return;
    }
    // A video closed before its reward fails, and so does an advert that never showed: the
    // request still ends, so a screen waiting on it can go on. A substitute interstitial
    // counts when closed.
    bool completed =
        event != AdShowEvent::DisplayFailed && (shown.kind != AdKind::Rewarded || shown.rewarded);
    std::function<void()>& outcome = completed ? request->onComplete : request->onFail;
    if (outcome) {
        outcome();
    }
}

void AdMediation::EndShow() {
    AdKind kind = showing->kind;
    showing.reset();
    engine.SetSuspended(SuspendReason::FullScreenAdvert, false);
    StartLoad(kind);
}

std::optional<AdMediation::RewardedRequest> AdMediation::TakeRequest(uint64_t requestId) {
    // An empty `held` also has id 0, so without the first test a plain interstitial would match
    // it.
    if (requestId == 0 || held.id != requestId) {
        return std::nullopt;
    }
    RewardedRequest taken = std::move(held);
    // Moving does not reset the id; clearing it here is what makes a second take of the same
    // request fail.
    held = RewardedRequest{};
    return taken;
}

AdMediation* InstallAds(Engine& engine, AdsDef def) {
    // The network and presenter in `def` are destroyed on this return, unused.
    if (AdMediation* existing = engine.GetSystem<AdMediation>(); existing != nullptr) {
        engine.GetLog().Info("Ads: already installed; the first network and presenter stay");
        return existing;
    }
    std::unique_ptr<AdNetwork> network = std::move(def.network);
    if (network == nullptr) {
        // One draw seeds the network's own generator: a seeded run still replays its adverts,
        // and advert loads leave the game's random sequence alone.
        network = std::make_unique<TestAdNetwork>(engine.GetRandom().NextU32(),
                                                  ReadTestAdNetworkSettings(engine, def.configPath));
    }
    std::unique_ptr<AdPresenter> presenter = std::move(def.presenter);
    if (presenter == nullptr) {
        presenter = std::make_unique<UiAdPresenter>(engine, def.rewardedVideoSeconds);
    }
    AdMediation* mediation =
        engine.AddSystem(std::make_unique<AdMediation>(engine, std::move(network), std::move(presenter)));
    current = mediation;
    // A game's own colour therefore has to be set after this call and before Setup.
    TrelMediation_AdaptSwitcher::bannerBackgroundColor = DEFAULT_BANNER_BACKGROUND;
    return mediation;
}

} // namespace lantern
