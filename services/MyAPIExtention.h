#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// String helpers for text that comes from other systems.
class MyAPIExtention {
public:
    // `input` without any carriage return, so text written with CR LF line ends reads with
    // plain line feeds; no input gives the empty string.
    static std::string CheckCorrect(std::optional<std::string_view> input);
};

} // namespace lantern
