#pragma once

#include <string>

namespace lantern {

// The screen names. Each is a screen's key in the screen manager and the name of its template
// in the content folder, so the text equals the field's name.
struct UiConfig {
    static inline const std::string Loading = "Loading";
    static inline const std::string Home = "Home";
    static inline const std::string Setting = "Setting";
    static inline const std::string Skin = "Skin";
    static inline const std::string Win = "Win";
    static inline const std::string Lose = "Lose";
    static inline const std::string Gameplay = "Gameplay";
    static inline const std::string Rate = "Rate";
    static inline const std::string Boost = "Boost";
};

} // namespace lantern
