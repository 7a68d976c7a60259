#include "level/LevelDatas.h"

#include "content/ContentLibrary.h"
#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>

namespace lantern {

namespace {

using Json = nlohmann::json;

bool ReadCount(const Json& value, int32_t& count) {
    if (!value.is_number_integer()) {
        return false;
    }
    int64_t number = value.get<int64_t>();
    if (number < 0 || number > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    count = static_cast<int32_t>(number);
    return true;
}

void ReadRecord(const Json& json, LevelData& record, const std::string& where, Log& log) {
    if (!json.is_object()) {
        log.Error(where + ": expected a level record object");
        return;
    }
    for (const auto& [member, value] : json.items()) {
        int32_t* target = member == "mapId"     ? &record.mapId
                          : member == "coin"    ? &record.coin
                          : member == "diamond" ? &record.diamond
                          : member == "pond"    ? &record.pond
                          : member == "door"    ? &record.door
                          : member == "speed"   ? &record.speed
                                                : nullptr;
        if (target == nullptr) {
            log.Error(where + ": '" + member + "' is not a member of a level record");
        } else if (!ReadCount(value, *target)) {
            log.Error(where + ": '" + member + "' must be a whole number of at least 0");
        }
    }
}

} // namespace

const LevelData* LevelDatas::At(int index) const {
    if (index < 0 || index >= static_cast<int>(datas.size())) {
        return nullptr;
    }
    return &datas[index];
}

std::shared_ptr<LevelDatas> LoadLevelDatas(const AssetFile& file, Log& log, std::string& error) {
    std::ifstream in(file.fullPath);
    if (!in) {
        error = "level list '" + file.path + "' cannot be read";
        return nullptr;
    }
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("datas") || !json["datas"].is_array()) {
        error = "level list '" + file.path + "' is not an object with a \"datas\" list";
        return nullptr;
    }
    auto levels = std::make_shared<LevelDatas>();
    levels->datas.resize(json["datas"].size());
    for (size_t i = 0; i < levels->datas.size(); ++i) {
        ReadRecord(json["datas"][i], levels->datas[i], file.path + ": datas[" + std::to_string(i) + "]", log);
    }
    return levels;
}

} // namespace lantern
