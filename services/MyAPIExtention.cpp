#include "services/MyAPIExtention.h"

#include <algorithm>

namespace lantern {

std::string MyAPIExtention::CheckCorrect(std::optional<std::string_view> input) {
    if (!input.has_value()) {
        return {};
    }
    std::string corrected(*input);
    corrected.erase(std::remove(corrected.begin(), corrected.end(), '\r'), corrected.end());
    return corrected;
}

} // namespace lantern
