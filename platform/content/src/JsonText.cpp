#include "JsonText.h"

#include <istream>

namespace lantern {

namespace {

std::string Describe(const nlohmann::json::exception& failure, const std::string& fullPath) {
    if (dynamic_cast<const nlohmann::json::parse_error*>(&failure) != nullptr) {
        return fullPath + ": malformed JSON: " + failure.what();
    }
    return fullPath + ": unreadable JSON: " + failure.what();
}

} // namespace

std::optional<nlohmann::json> ParseJsonText(const std::string& text, const std::string& fullPath,
                                            std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        error = Describe(failure, fullPath);
        return std::nullopt;
    }
}

std::optional<nlohmann::json> ParseJsonStream(std::istream& in, const std::string& fullPath,
                                              std::string& error) {
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& failure) {
        error = Describe(failure, fullPath);
        return std::nullopt;
    }
}

} // namespace lantern
