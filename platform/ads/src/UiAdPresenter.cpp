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
    if (report != nullptr || panel == nullptr || kind == AdKind::Banner) {
        newReport(AdShowEvent::DisplayFailed);
        return;
    }
    report = std::move(newReport);
    panel->SetActive(true);
    if (kind == AdKind::Rewarded) {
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

void UiAdPresenter::CloseFullScreen() {
    interstitial->SetActive(false);
    rewarded->SetActive(false);
    countdown->Stop();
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
    root = overlay;

    // Full width along the bottom edge; the advert itself sits at its centre and takes the
    // presses, the strip around it does not.
    UiRect* strip = Element("Banner", overlay);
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
    close->Object().AddComponent<Image>()->color = BUTTON_COLOR;
    auto* button = close->Object().AddComponent<Button>();
    subscriptions.push_back(button->onClick.Subscribe([this] { CloseFullScreen(); }));
    UiRect* cross = Element("Label", &close->Object());
    cross->SetStretchAll();
    Caption(cross->Object(), "X", 72, DARK_CAPTION_COLOR);

    panel->Object().SetActive(false);
    return &panel->Object();
}

UiRect* UiAdPresenter::Element(const std::string& name, WorldObject* parent) {
    return engine.CreateObject(name, parent)->AddComponent<UiRect>();
}

} // namespace lantern
