#include "JsonFields.h"

#include <fstream>

namespace lantern {

std::shared_ptr<const nlohmann::json> ReadJsonFile(const AssetFile& file, std::string& error) {
    if (file.shelf != nullptr) {
        if (std::shared_ptr<const nlohmann::json> kept = file.shelf->Find(file.fullPath); kept != nullptr) {
            return kept;
        }
    }
    std::ifstream in(file.fullPath, std::ios::binary);
    if (!in) {
        error = file.fullPath + ": cannot be read";
        return nullptr;
    }
    nlohmann::json value = nlohmann::json::parse(in, nullptr, false);
    if (value.is_discarded()) {
        error = file.fullPath + ": malformed JSON";
        return nullptr;
    }
    auto document = std::make_shared<const nlohmann::json>(std::move(value));
    if (file.shelf != nullptr) {
        file.shelf->Keep(file.fullPath, document);
    }
    return document;
}

namespace {

bool ReadHexColor(const std::string& text, Color& color) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return false;
    }
    // Alpha stays 1 when the text gives only three channels.
    float channels[4] = {1, 1, 1, 1};
    // Each pair starts at i * 2 + 1: seven characters give starts 1, 3 and 5, and nine add 7.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        size_t used = 0;
        std::string pair = text.substr(1 + i * 2, 2);
        int value = 0;
        try {
            value = std::stoi(pair, &used, 16);
        } catch (const std::exception&) {
            return false;
        }
        // Parsing stops at the first character that is not a hex digit, so "1g" uses one character
        // and is rejected.
        if (used != 2) {
            return false;
        }
        // Maps 0..255 to 0..1; "80" is 128 and becomes about 0.502.
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

bool ReadColor(const nlohmann::json& value, Color& color) {
    if (value.is_string()) {
        return ReadHexColor(value.get<std::string>(), color);
    }
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        return false;
    }
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number() || value[i].get<float>() < 0 || value[i].get<float>() > 1) {
            return false;
        }
        channels[i] = value[i].get<float>();
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadVec3(const nlohmann::json& value, Vec3& vector) {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        return false;
    }
    vector = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
    return true;
}

std::string UnknownField(const nlohmann::json& object, std::initializer_list<std::string_view> known) {
    // The JSON library keeps object members sorted by name, so the first unknown one is first
    // alphabetically, not in file order.
    for (const auto& [name, value] : object.items()) {
        bool isKnown = false;
        for (std::string_view candidate : known) {
            isKnown = isKnown || candidate == name;
        }
        if (!isKnown) {
            return name;
        }
    }
    return {};
}

} // namespace lantern
