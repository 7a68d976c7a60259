#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lantern {

template <class T> class FieldList;

// One role's unlock record, indexed by skin Id: whether each skin is owned and how many
// rewarded videos were completed toward it. Both lists have the same length once saved
// progress has reconciled the record with the catalogue.
struct SkinSaveData {
    // 1 unlocked, 0 locked.
    std::vector<int32_t> Data;
    // Completed videos per skin; it only grows.
    std::vector<int32_t> NumVideoWatch;

    // The stored form: {"Data":[...],"NumVideoWatch":[...]}, members in that order.
    std::string ToJson() const;
    // Any well-formed JSON text of the stored form; other members are passed over. The lists
    // come back as stored, also when their lengths differ: a damaged record still tells which
    // skins are owned. Text that does not parse, or whose lists are missing or hold anything
    // but 32-bit whole numbers, gives nothing and the reason in `error`.
    static std::optional<SkinSaveData> FromJson(std::string_view text, std::string& error);

    static void Describe(FieldList<SkinSaveData>& record);
};

} // namespace lantern
