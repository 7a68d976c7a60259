#pragma once

#include "ads/AdPresenter.h"
#include "core/Event.h"
#include "core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace lantern {

class Engine;
class WorldObject;
class Image;
class UiRect;
class RewardCountdown;
class Button;
class TextLabel;

// Shows adverts as interface overlays on a canvas of their own, drawn above every other
// canvas on a root that survives scene loads: an interstitial with a close button, a rewarded
// video with a countdown to its reward and a close button (closing early gives no reward),
// a banner at the bottom centre, and the developers' debugging screen, one row per kind of
// advert with a close button. The buttons take presses through the event system.
class UiAdPresenter : public AdPresenter {
public:
    // The canvas's place among the canvases: above any the game makes.
    static constexpr int OVERLAY_SORT_ORDER = 32767;

    // [Units: s of unscaled time, Limit: >= 0] the rewarded video's length.
    UiAdPresenter(Engine& engine, float rewardedSeconds);
    ~UiAdPresenter() override;

    void ShowFullScreen(AdKind kind, AdShowReport report) override;
    void ShowBanner(Color background) override;
    void HideBanner() override;
    void Advance(float realSeconds) override;
    void ShowDebugScreen(const std::array<AdLoadStatus, AD_KIND_COUNT>& statuses) override;
    bool IsDebugScreenShown() const override;

private:
    void Build();
    WorldObject* FullScreenPanel(const std::string& name, const std::string& caption);
    void BuildDebugScreen();
    Button* AddButton(UiRect& rect, const std::string& caption, float fontSize);
    UiRect* Element(const std::string& name, WorldObject* parent);
    void CloseFullScreen();

    Engine& engine;
    float rewardedSeconds;
    Ref<WorldObject> root;
    Ref<WorldObject> banner;
    Ref<Image> bannerStrip;
    Ref<WorldObject> interstitial;
    Ref<WorldObject> rewarded;
    Ref<RewardCountdown> countdown;
    Ref<WorldObject> debugScreen;
    // Per kind, in AdKind order: the details under its name.
    std::array<Ref<TextLabel>, AD_KIND_COUNT> debugRows;
    std::vector<Subscription> subscriptions;
    // Set while a full-screen advert is up.
    AdShowReport report;
};

} // namespace lantern
