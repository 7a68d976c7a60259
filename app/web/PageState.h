#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace lantern {

class Engine;
class WorldObject;

// What the page's scripts (and the browser tests) may read of the running game, as one JSON
// text: the frame, the game clock, whether the game is suspended, the screens shown with their
// buttons' places on the page, the coins, the level and the match clock.
//
// {"frame": N, "time": scaled seconds, "paused": bool, "shown": ["Home", ...], "coins": N,
//  "level": N (as the home screen shows it), "matchTime": seconds on the match clock or null,
//  "advert": "Interstitial", "Rewarded" or null (the full-screen advert in front),
//  "buttons": [{"screen": S, "name": N, "x": X, "y": Y, "w": W, "h": H}]}
// The buttons are every active one of the screens shown, and of the advert (screen "Advert").
// Their rectangles are in CSS pixels from the canvas's top-left corner, so a test can touch them
// where a finger would.
class PageState {
public:
    // [Units: CSS px per drawable px] from the canvas's size on the page and its drawing buffer.
    PageState(Engine& engine, float cssPerPixel) : engine(engine), cssPerPixel(cssPerPixel) {}

    std::string ToJson() const;

private:
    void AddButtons(const WorldObject& root, const std::string& screen, nlohmann::json& buttons) const;

    Engine& engine;
    float cssPerPixel;
};

} // namespace lantern
