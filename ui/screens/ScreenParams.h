#pragma once

#include "core/Log.h"
#include "ui/framework/BaseUIMenu.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace lantern {

// Element `index` of a screen's opening parameters as a 32-bit integer. A missing or
// different value is a caller's mistake: it reads as 0 after an error line naming the screen.
int32_t IntParam(const std::optional<UIParams>& initParams, size_t index, std::string_view screen, Log& log);

} // namespace lantern
