#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <optional>
#include <string>

namespace lantern {

// Parses a content file's JSON. Every failure of the parser (bad syntax, a number beyond the
// range of a double, bytes that are not text) comes back as nothing, with `error` naming the
// file, instead of escaping as an exception that would end the program.
std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& fullPath,
                                            std::string& error);
std::optional<nlohmann::json> ParseJsonStream(std::istream& in, const std::string& fullPath,
                                              std::string& error);

} // namespace lantern
