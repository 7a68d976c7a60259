#include "UiAdPresenter.h"

#include "RewardCountdown.h"
#include "core/Engine.h"
#include "interface/Button.h"
#include "interface/Canvas.h"
#include "interface/Image.h"
#include "interface/PointerDispatcher.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"

namespace lantern {

namespace {

const Color PANEL_COLOR{0.08f, 0.08f, 0.1f, 1};
const Color BUTTON_COLOR{0.85f, 0.85f, 0.85f, 1};
const Color BANNER_ADVERT_COLOR{0.95f, 0.95f, 0.95f, 1};
const Color CAPTION_COLOR{1, 1, 1, 1};
const Color DARK_CAPTION_COLOR{0.1f, 0.1f, 0.1f, 1};
const Color ROW_COLOR{0.17f, 0.18f, 0.22f, 1};
const Color QUIET_CAPTION_COLOR{0.7f, 0.72f, 0.78f, 1};

// [Units: units of the 1080 x 1920 layout] the debugging screen's rows.
constexpr float ROW_WIDTH = 960;
constexpr float ROW_HEIGHT = 330;
constexpr float ROW_GAP = 40;
constexpr float FIRST_ROW_TOP = 330;

const char* KindTitle(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "Banner";
    case AdKind::Interstitial:
        return "Interstitial";
    case AdKind::Rewarded:
        return "Rewarded video";
    }
    return "";
}

std::string DetailsOf(const AdLoadStatus& status) {
    return "State: " + status.state + "\nLoad attempts: " + std::to_string(status.loadAttempts) +
           "\nLast error: " + (status.lastError.empty() ? std::string("none") : status.lastError);
}

void Place(UiRect& rect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    rect.anchorMin = anchorMin;
    rect.anchorMax = anchorMax;
    rect.pivot = pivot;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
}

TextLabel* Caption(WorldObject& object, const std::string& text, float fontSize, Color color) {
    auto* label = object.AddComponent<TextLabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

} // namespace

UiAdPresenter::UiAdPresenter(Engine& engine, float rewardedSeconds)
    : engine(engine), rewardedSeconds(rewardedSeconds) {
    InstallUi(engine);
}

// The close buttons' handlers and the countdown's callback capture this presenter, and the overlay
// is not destroyed here, so both are cut off before the presenter goes. The countdown is null when
// nothing was ever shown.
UiAdPresenter::~UiAdPresenter() {
    for (Subscription& subscription : subscriptions) {
        subscription.Unsubscribe();
    }
    if (RewardCountdown* running = countdown.Get(); running != nullptr) {
        running->Stop();
    }
}

void UiAdPresenter::ShowFullScreen(AdKind kind, AdShowReport newReport) {
    Build();
    WorldObject* panel = kind == AdKind::Rewarded ? rewarded.Get() : interstitial.Get();
    // A refused request is answered through its own newReport, so the advert already up keeps its
    // report and still gets its Closed.
    if (report != nullptr || panel == nullptr || kind == AdKind::Banner) {
        newReport(AdShowEvent::DisplayFailed);
        return;
    }
    report = std::move(newReport);
    panel->SetActive(true);
    if (kind == AdKind::Rewarded) {
        // The report stays set after the reward, so a video watched to its end sends Rewarded and
        // later, when closed, Closed.
        countdown->Begin(rewardedSeconds, [this] {
            if (report != nullptr) {
                report(AdShowEvent::Rewarded);
            }
        });
    }
}

void UiAdPresenter::ShowBanner(Color background) {
    Build();
    bannerStrip->color = background;
    banner->SetActive(true);
}

void UiAdPresenter::HideBanner() {
    if (WorldObject* shown = banner.Get(); shown != nullptr) {
        shown->SetActive(false);
    }
}

void UiAdPresenter::Advance(float realSeconds) {
    if (RewardCountdown* running = countdown.Get(); running != nullptr) {
        running->Advance(realSeconds);
    }
}

void UiAdPresenter::ShowDebugScreen(const std::array<AdLoadStatus, AD_KIND_COUNT>& statuses) {
    Build();
    // Made on first use only: a player's game never holds it.
    if (!debugScreen.IsValid()) {
        BuildDebugScreen();
    }
    for (const AdLoadStatus& status : statuses) {
        if (TextLabel* row = debugRows[static_cast<int>(status.kind)].Get(); row != nullptr) {
            row->text = DetailsOf(status);
        }
    }
    debugScreen->SetActive(true);
}

bool UiAdPresenter::IsDebugScreenShown() const {
    const WorldObject* shown = debugScreen.Get();
    return shown != nullptr && shown->OwnActive();
}

void UiAdPresenter::CloseFullScreen() {
    // Both panels' close buttons lead here, so both panels are hidden without asking which one was
    // up.
    interstitial->SetActive(false);
    rewarded->SetActive(false);
    countdown->Stop();
    // The member is emptied before the call, so a handler that shows the next advert from inside
    // Closed is not refused as busy. Hiding the panels first keeps that next advert visible.
    AdShowReport closed = std::move(report);
    report = nullptr;
    if (closed != nullptr) {
        closed(AdShowEvent::Closed);
    }
}

void UiAdPresenter::Build() {
    if (root.IsValid()) {
        return;
    }
    WorldObject* overlay = engine.CreateObject("AdOverlay");
    engine.MarkKeepAlive(overlay);
    auto* canvas = overlay->AddComponent<Canvas>();
    canvas->drawMode = CanvasDrawMode::ScreenOverlay;
    canvas->sortOrder = OVERLAY_SORT_ORDER;
    overlay->AddComponent<UiRect>()->SetStretchAll();
    // Must be set before the panels are made, because FullScreenPanel hangs them under root.
    root = overlay;

    // Full width along the bottom edge; the advert itself sits at its centre and takes the
    // presses, the strip around it does not.
    UiRect* strip = Element("Banner", overlay);
    // The anchors span the parent's width, so a width of 0 adds nothing to it. The height of 160
    // leaves 5 units above and below the 150 high advert.
    Place(*strip, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 160});
    bannerStrip = strip->Object().AddComponent<Image>();
    bannerStrip->raycastTarget = false;
    UiRect* advert = Element("Advert", &strip->Object());
    Place(*advert, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {960, 150});
    advert->Object().AddComponent<Image>()->color = BANNER_ADVERT_COLOR;
    UiRect* advertText = Element("Label", &advert->Object());
    advertText->SetStretchAll();
    Caption(advertText->Object(), "Test banner", 48, DARK_CAPTION_COLOR);
    banner = &strip->Object();
    banner->SetActive(false);

    interstitial = FullScreenPanel("Interstitial", "Test interstitial");
    WorldObject* video = FullScreenPanel("Rewarded", "Test rewarded video");
    UiRect* timer = Element("Countdown", video);
    Place(*timer, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -200}, {900, 120});
    countdown = video->AddComponent<RewardCountdown>();
    countdown->label = Caption(timer->Object(), "", 64, CAPTION_COLOR);
    rewarded = video;
}

// Over everything else of the overlay, adverts included (it is its last child), and taking every
// press: a title, a row per kind of advert and a close button at the bottom.
void UiAdPresenter::BuildDebugScreen() {
    UiRect* panel = Element("Debugger", root.Get());
    panel->SetStretchAll();
    panel->Object().AddComponent<Image>()->color = PANEL_COLOR;

    UiRect* title = Element("Title", &panel->Object());
    Place(*title, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -90}, {ROW_WIDTH, 100});
    Caption(title->Object(), "Test ad network", 76, CAPTION_COLOR);
    UiRect* subtitle = Element("Subtitle", &panel->Object());
    Place(*subtitle, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {ROW_WIDTH, 70});
    Caption(subtitle->Object(), "Mediation debugger", 48, QUIET_CAPTION_COLOR);

    for (AdKind kind : {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded}) {
        const int index = static_cast<int>(kind);
        UiRect* row = Element(AdKindName(kind), &panel->Object());
        Place(*row, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -(FIRST_ROW_TOP + index * (ROW_HEIGHT + ROW_GAP))},
              {ROW_WIDTH, ROW_HEIGHT});
        row->Object().AddComponent<Image>()->color = ROW_COLOR;
        UiRect* name = Element("Name", &row->Object());
        Place(*name, {0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-80, 80});
        Caption(name->Object(), KindTitle(kind), 60, CAPTION_COLOR)->alignment = TextAlignment::TopLeft;
        UiRect* details = Element("Details", &row->Object());
        Place(*details, {0, 0}, {1, 1}, {0.5f, 0}, {0, 24}, {-80, -130});
        TextLabel* text = Caption(details->Object(), "", 46, QUIET_CAPTION_COLOR);
        text->alignment = TextAlignment::TopLeft;
        debugRows[index] = text;
    }

    UiRect* close = Element("Close", &panel->Object());
    Place(*close, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 110}, {560, 150});
    Button* button = AddButton(*close, "Close", 64);
    subscriptions.push_back(button->onClick.Subscribe([this] { debugScreen->SetActive(false); }));
    debugScreen = &panel->Object();
    debugScreen->SetActive(false);
}

// A panel over the whole screen that takes every press, with a caption and a close button
// in its upper-right corner. Hidden until shown.
WorldObject* UiAdPresenter::FullScreenPanel(const std::string& name, const std::string& caption) {
    UiRect* panel = Element(name, root.Get());
    panel->SetStretchAll();
    panel->Object().AddComponent<Image>()->color = PANEL_COLOR;

    UiRect* title = Element("Title", &panel->Object());
    Place(*title, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {900, 160});
    Caption(title->Object(), caption, 72, CAPTION_COLOR);

    UiRect* close = Element("Close", &panel->Object());
    Place(*close, {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {140, 140});
    Button* button = AddButton(*close, "X", 72);
    subscriptions.push_back(button->onClick.Subscribe([this] { CloseFullScreen(); }));

    panel->Object().SetActive(false);
    return &panel->Object();
}

// A light button on `rect` with a dark caption across it.
Button* UiAdPresenter::AddButton(UiRect& rect, const std::string& caption, float fontSize) {
    rect.Object().AddComponent<Image>()->color = BUTTON_COLOR;
    auto* button = rect.Object().AddComponent<Button>();
    UiRect* label = Element("Label", &rect.Object());
    label->SetStretchAll();
    Caption(label->Object(), caption, fontSize, DARK_CAPTION_COLOR);
    return button;
}

UiRect* UiAdPresenter::Element(const std::string& name, WorldObject* parent) {
    return engine.CreateObject(name, parent)->AddComponent<UiRect>();
}

} // namespace lantern
