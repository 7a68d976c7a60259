#include "data/SkinDatabase.h"

#include "content/ContentLibrary.h"
#include "core/Log.h"
#include "interface/Picture.h"
#include "render/Material.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <limits>
#include <set>

namespace lantern {

namespace {

using Json = nlohmann::json;

bool ReadInt(const Json& value, int32_t& target) {
    if (!value.is_number_integer()) {
        return false;
    }
    int64_t number = value.get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        return false;
    }
    target = static_cast<int32_t>(number);
    return true;
}

bool ReadUnlockType(const Json& value, SkinUnlockType& target) {
    const std::pair<const char*, SkinUnlockType> names[] = {{"CommingSoon", SkinUnlockType::CommingSoon},
                                                            {"Video", SkinUnlockType::Video},
                                                            {"Coin", SkinUnlockType::Coin}};
    for (const auto& [name, type] : names) {
        bool sameName = value.is_string() && value.get<std::string>() == name;
        bool sameNumber = value.is_number_integer() && value.get<int64_t>() == static_cast<int64_t>(type);
        if (sameName || sameNumber) {
            target = type;
            return true;
        }
    }
    return false;
}

// What one catalogue read needs besides the JSON: where assets come from, where errors go, and
// the art that is not in the content yet, noted once at the end.
struct CatalogueReader {
    ContentLibrary& content;
    Log& log;
    std::vector<std::string> missingArt;
};

// An asset named by the skin, loaded when the content has it; art that is not there yet is only
// noted, a file that is there but broken is an error.
template <class A> bool ReadArt(const Json& value, std::shared_ptr<A>& target, CatalogueReader& reader) {
    if (value.is_null()) {
        return true;
    }
    if (!value.is_string()) {
        return false;
    }
    const std::string path = value.get<std::string>();
    if (!reader.content.Exists(path)) {
        reader.missingArt.push_back(path);
        return true;
    }
    target = reader.content.Load<A>(path);
    return true;
}

SkinData ReadSkin(const Json& json, CatalogueReader& reader, const std::string& where) {
    Log& log = reader.log;
    SkinData skin;
    if (!json.is_object()) {
        log.Error(where + ": expected a skin object");
        return skin;
    }
    for (const auto& [member, value] : json.items()) {
        const std::string at = where + "." + member;
        bool read = false;
        if (member == "Id") {
            read = ReadInt(value, skin.Id);
        } else if (member == "IsFirstOpen") {
            read = value.is_boolean();
            skin.IsFirstOpen = read && value.get<bool>();
        } else if (member == "ShopIcon") {
            read = ReadArt(value, skin.ShopIcon, reader);
        } else if (member == "SkinMat") {
            read = ReadArt(value, skin.SkinMat, reader);
        } else if (member == "ShopPos") {
            read = ReadInt(value, skin.ShopPos);
        } else if (member == "SkinUnlockType") {
            read = ReadUnlockType(value, skin.SkinUnlockType);
        } else if (member == "Price") {
            read = ReadInt(value, skin.Price);
        } else {
            log.Error(at + ": not a member of a skin");
            continue;
        }
        if (!read) {
            log.Error(at + ": a value of the wrong kind");
        }
    }
    return skin;
}

// Ids are positions and shop places are 0 to n - 1 once each: the unlock records and the shop
// address skins by them.
void CheckRole(const std::vector<SkinData>& skins, Log& log, const std::string& where) {
    std::set<int32_t> places;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (skins[i].Id != static_cast<int32_t>(i)) {
            log.Error(where + "[" + std::to_string(i) + "]: Id " + std::to_string(skins[i].Id) +
                      " must equal its position " + std::to_string(i));
        }
        places.insert(skins[i].ShopPos);
    }
    const bool placesCovered =
        places.size() == skins.size() &&
        (skins.empty() ||
         (*places.begin() == 0 && *places.rbegin() == static_cast<int32_t>(skins.size()) - 1));
    if (!placesCovered) {
        log.Error(where + ": ShopPos must hold each of 0 to " + std::to_string(skins.size() - 1) + " once");
    }
}

void ReadRole(const Json& json, const char* role, std::vector<SkinData>& skins, CatalogueReader& reader,
              const std::string& file) {
    Log& log = reader.log;
    const std::string where = file + ": " + role;
    if (!json.contains(role)) {
        log.Error(where + ": missing; the role has no skins");
        return;
    }
    const Json& list = json[role];
    if (!list.is_array()) {
        log.Error(where + ": expected a list of skins");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        skins.push_back(ReadSkin(list[i], reader, where + "[" + std::to_string(i) + "]"));
    }
    CheckRole(skins, log, where);
}

} // namespace

const SkinData* SkinDatabase::Find(SkinType type, int id) const {
    const std::vector<SkinData>& skins = Skins(type);
    if (id < 0 || id >= static_cast<int>(skins.size())) {
        return nullptr;
    }
    return &skins[id];
}

std::shared_ptr<SkinDatabase> LoadSkinDatabase(const AssetFile& file, ContentLibrary& content, Log& log,
                                               std::string& error) {
    std::ifstream in(file.fullPath);
    if (!in) {
        error = "skin catalogue '" + file.path + "' cannot be read";
        return nullptr;
    }
    Json json = Json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = "skin catalogue '" + file.path + "' is not a JSON object";
        return nullptr;
    }
    auto catalogue = std::make_shared<SkinDatabase>();
    CatalogueReader reader{content, log, {}};
    ReadRole(json, "SeekerSkin", catalogue->SeekerSkin, reader, file.path);
    ReadRole(json, "HiderSkin", catalogue->HiderSkin, reader, file.path);
    if (!reader.missingArt.empty()) {
        log.Info(file.path + ": " + std::to_string(reader.missingArt.size()) +
                 " skin pictures and materials are not in the content yet (the first is '" +
                 reader.missingArt.front() + "'); those skins show without them");
    }
    return catalogue;
}

} // namespace lantern
