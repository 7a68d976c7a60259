#include "data/SkinSaveData.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace lantern {

namespace {

using Json = nlohmann::json;

bool ReadList(const Json& json, const char* member, std::vector<int32_t>& list, std::string& error) {
    if (!json.contains(member) || !json[member].is_array()) {
        error = std::string("\"") + member + "\" is not a list";
        return false;
    }
    for (const Json& entry : json[member]) {
        if (!entry.is_number_integer() || entry.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
            entry.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
            error = std::string("\"") + member + "\" holds " + entry.dump() + ", not a 32-bit whole number";
            return false;
        }
        list.push_back(static_cast<int32_t>(entry.get<int64_t>()));
    }
    return true;
}

} // namespace

std::string SkinSaveData::ToJson() const {
    // An ordered object keeps the members in the stored order.
    nlohmann::ordered_json json;
    json["Data"] = Data;
    json["NumVideoWatch"] = NumVideoWatch;
    return json.dump();
}

std::optional<SkinSaveData> SkinSaveData::FromJson(std::string_view text, std::string& error) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not well-formed JSON";
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    SkinSaveData record;
    if (!ReadList(json, "Data", record.Data, error) ||
        !ReadList(json, "NumVideoWatch", record.NumVideoWatch, error)) {
        return std::nullopt;
    }
    if (record.Data.size() != record.NumVideoWatch.size()) {
        error = "\"Data\" has " + std::to_string(record.Data.size()) + " entries and \"NumVideoWatch\" " +
                std::to_string(record.NumVideoWatch.size());
        return std::nullopt;
    }
    return record;
}

} // namespace lantern
