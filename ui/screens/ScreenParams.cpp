#include "ui/screens/ScreenParams.h"

#include <string>

namespace lantern {

int32_t IntParam(const std::optional<UIParams>& initParams, size_t index, std::string_view screen, Log& log) {
    if (initParams.has_value() && index < initParams->size()) {
        if (const int32_t* value = std::any_cast<int32_t>(&(*initParams)[index]); value != nullptr) {
            return *value;
        }
    }
    log.Error(std::string(screen) + ": opened without a whole number as parameter " + std::to_string(index) +
              "; it reads as 0");
    return 0;
}

} // namespace lantern
