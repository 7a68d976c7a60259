#include "web/PageState.h"

#include "core/Engine.h"
#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "interface/Button.h"
#include "interface/TextLabel.h"
#include "interface/UiRect.h"
#include "match/TimerCountdown.h"
#include "ui/framework/BaseUIMenu.h"
#include "ui/framework/CanvasManager.h"
#include "ui/framework/UiConfig.h"

#include <nlohmann/json.hpp>

#include <cctype>

namespace lantern {

namespace {

const std::string* const SCREEN_NAMES[] = {&UiConfig::Loading,  &UiConfig::Home, &UiConfig::Setting,
                                           &UiConfig::Skin,     &UiConfig::Win,  &UiConfig::Lose,
                                           &UiConfig::Gameplay, &UiConfig::Rate, &UiConfig::Boost};

// The full-screen stand-in of the test advert network, in front of every screen while an
// interstitial or a rewarded video shows.
const char* const AD_OVERLAY = "AdOverlay";

// The whole seconds a clock's text shows ("25", "00:25"), or -1 when it shows none.
int SecondsShown(const std::string& text) {
    int seconds = -1;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            seconds = (seconds < 0 ? 0 : seconds * 10) + (c - '0');
        } else if (c == ':') {
            seconds = seconds < 0 ? 0 : seconds * 60;
        }
    }
    return seconds;
}

nlohmann::json MatchTime(Engine& engine) {
    // The match clock is the in-match screen's countdown, active only while that screen shows.
    const TimerCountdown* clock = engine.FindFirst<TimerCountdown>();
    const TextLabel* label = clock != nullptr ? clock->GetComponent<TextLabel>() : nullptr;
    const int seconds = label != nullptr ? SecondsShown(label->text) : -1;
    return seconds >= 0 ? nlohmann::json(seconds) : nlohmann::json(nullptr);
}

} // namespace

void PageState::AddButtons(const WorldObject& root, const std::string& screen,
                           nlohmann::json& buttons) const {
    const Vec2 size = CurrentScreenSize(engine);
    for (const Button* button : root.FindComponentsInTree<Button>()) {
        const UiRect* rect = button->GetComponent<UiRect>();
        if (!button->interactable || !button->IsEnabled() || !button->Object().ActiveInWorld() ||
            rect == nullptr) {
            continue;
        }
        // Screen rectangles start at the bottom; the page's start at the top.
        const Rect place = rect->ScreenRect();
        buttons.push_back({{"screen", screen},
                           {"name", button->Object().Name()},
                           {"x", place.min.x * cssPerPixel},
                           {"y", (size.y - place.Max().y) * cssPerPixel},
                           {"w", place.size.x * cssPerPixel},
                           {"h", place.size.y * cssPerPixel}});
    }
}

std::string PageState::ToJson() const {
    const Time& time = engine.GetTime();
    nlohmann::json state = {{"frame", time.FrameCount()},
                            {"time", time.ScaledTime()},
                            {"paused", engine.IsSuspended()},
                            {"matchTime", MatchTime(engine)}};
    const DynamicDataController* progress = DynamicDataController::Ins.Get();
    state["coins"] = progress != nullptr ? nlohmann::json(progress->NumCoin()) : nlohmann::json(nullptr);
    state["level"] = progress != nullptr ? nlohmann::json(progress->CurLevel() + 1) : nlohmann::json(nullptr);

    nlohmann::json shown = nlohmann::json::array();
    nlohmann::json buttons = nlohmann::json::array();
    const CanvasManager* screens = CanvasManager::Ins.Get();
    for (const std::string* name : SCREEN_NAMES) {
        const BaseUIMenu* screen = screens != nullptr ? screens->ShownUI(*name) : nullptr;
        if (screen != nullptr) {
            shown.push_back(*name);
            AddButtons(screen->Object(), *name, buttons);
        }
    }
    state["advert"] = nullptr;
    const WorldObject* overlay = engine.FindByName(AD_OVERLAY);
    for (const char* kind : {"Interstitial", "Rewarded"}) {
        const WorldObject* advert = overlay != nullptr ? overlay->FindChild(kind) : nullptr;
        if (overlay != nullptr && overlay->ActiveInWorld() && advert != nullptr && advert->ActiveInWorld()) {
            state["advert"] = kind;
            AddButtons(*advert, "Advert", buttons);
        }
    }
    state["shown"] = std::move(shown);
    state["buttons"] = std::move(buttons);
    return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace lantern
