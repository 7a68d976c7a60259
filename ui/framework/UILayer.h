#pragma once

#include "core/EnumNames.h"

#include <array>

namespace lantern {

// The three drawing layers of the screens, in drawing order: a later layer is drawn over an
// earlier one.
enum class UILayer { Menu = 0, Popup = 1, Top = 2 };

inline auto EnumNames(UILayer) {
    return std::to_array<EnumName<UILayer>>({
        {"Menu", UILayer::Menu},
        {"Popup", UILayer::Popup},
        {"Top", UILayer::Top},
    });
}

constexpr int UI_LAYER_COUNT = 3;

inline bool IsUILayer(UILayer layer) {
    int value = static_cast<int>(layer);
    return value >= 0 && value < UI_LAYER_COUNT;
}

} // namespace lantern
