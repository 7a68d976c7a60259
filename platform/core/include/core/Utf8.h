#pragma once

#include <string_view>

namespace lantern {

// Whether `text` is well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogate halves and nothing past U+10FFFF. JSON text must be, so anything written
// as JSON or shown as text is checked with this first.
bool IsUtf8(std::string_view text);

} // namespace lantern
