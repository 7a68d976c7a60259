#include "data/DynamicDataController.h"

#include "core/Engine.h"
#include "core/TypeRegistry.h"
#include "data/StaticDataController.h"
#include "prefs/PreferenceStore.h"
#include "services/Services.h"
#include "ui/framework/ScreenService.h"
#include "ui/framework/UiConfig.h"

#include <algorithm>
#include <vector>

namespace lantern {

namespace {

const std::vector<SkinData>& CatalogueSkins(SkinType type) {
    static const std::vector<SkinData> none;
    const SkinDatabase* catalogue = StaticDataController::Catalogue();
    return catalogue != nullptr ? catalogue->Skins(type) : none;
}

// Completes both lists to the longest of the catalogue and the two lists: a position past the
// end of `Data` is open or locked as the catalogue's skin says (locked past the catalogue), one
// past the end of `NumVideoWatch` has no videos. Entries beyond the catalogue stay. True when
// anything was added.
bool CompleteToCatalogue(SkinSaveData& record, const std::vector<SkinData>& skins) {
    const size_t length = std::max({skins.size(), record.Data.size(), record.NumVideoWatch.size()});
    bool grew = false;
    for (size_t i = record.Data.size(); i < length; ++i) {
        record.Data.push_back(i < skins.size() && skins[i].IsFirstOpen ? 1 : 0);
        grew = true;
    }
    if (record.NumVideoWatch.size() < length) {
        record.NumVideoWatch.resize(length, 0);
        grew = true;
    }
    return grew;
}

} // namespace

void DynamicDataController::OnCreate() {
    isDuplicate = !Services::ClaimSingleInstance(*this, Object());
}

void DynamicDataController::OnStart() {
    if (isDuplicate) {
        return;
    }
    // Its first step reads the saved values, so the loading screen can read CurLevel.
    StartRoutine(WaitLoadData());
    if (ScreenService* screens = ScreenService::Ins.Get(); screens != nullptr) {
        screens->OpenUI(UiConfig::Loading, std::nullopt, ScreenService::IN_FRONT);
    } else {
        GetLog().Error("No screen manager in the start-up scene; the loading screen cannot open");
    }
}

void DynamicDataController::OnDestroy() {
    Services::Release(*this);
}

PreferenceStore& DynamicDataController::Store() const {
    return Services::Preferences(GetEngine());
}

Routine DynamicDataController::WaitLoadData() {
    ReadSavedValues();
    co_await WaitUntil([] { return StaticDataController::Catalogue() != nullptr; });
    ReconcileUnlocks(SkinType::Seeker);
    ReconcileUnlocks(SkinType::Hider);
    IsLoadData = true;
}

void DynamicDataController::ReadSavedValues() {
    PreferenceStore& store = Store();
    isVibrateOn = store.GetInt(VibratePrefString, 1) == 1;
    numCoin = store.GetInt(CoinPrefString, 0);
    curSeekerSkin = store.GetInt(SkinSeekerPrefString, 0);
    curHiderSkin = store.GetInt(SkinHiderPrefString, 0);
    curLevel = store.GetInt(LevelPrefString, 0);
}

void DynamicDataController::ReconcileUnlocks(SkinType type) {
    const std::vector<SkinData>& skins = CatalogueSkins(type);
    const std::string& key = RecordKey(type);
    SkinSaveData& held = *Record(type);
    const std::string text = Store().GetString(key, NEVER_STORED);
    if (text != NEVER_STORED) {
        GetLog().Info(text);
        std::string problem;
        if (std::optional<SkinSaveData> stored = SkinSaveData::FromJson(text, problem); stored.has_value()) {
            held = *stored;
            if (held.Data.size() != held.NumVideoWatch.size()) {
                GetLog().Error("The stored " + key + " has " + std::to_string(held.Data.size()) +
                               " \"Data\" entries and " + std::to_string(held.NumVideoWatch.size()) +
                               " \"NumVideoWatch\" entries; the shorter list is completed from the "
                               "skin catalogue and every unlock kept");
            }
            if (CompleteToCatalogue(held, skins)) {
                StoreRecord(type);
            }
            return;
        }
        GetLog().Error("The stored " + key + " cannot be used (" + problem +
                       "); rebuilt from the skin catalogue");
    }
    // Built from empty lists, whatever the designer left in the record.
    held = SkinSaveData{};
    CompleteToCatalogue(held, skins);
    StoreRecord(type);
}

SkinSaveData* DynamicDataController::Record(SkinType type) {
    switch (type) {
    case SkinType::Seeker:
        return &SeekerSkinData;
    case SkinType::Hider:
        return &HiderSkinData;
    }
    return nullptr;
}

const std::string& DynamicDataController::RecordKey(SkinType type) {
    return type == SkinType::Seeker ? SeekerSkinPrefString : HiderSkinPrefString;
}

void DynamicDataController::StoreRecord(SkinType type) {
    Store().SetString(RecordKey(type), Record(type)->ToJson());
}

void DynamicDataController::SetNumCoin(int32_t value) {
    numCoin = value;
    Store().SetInt(CoinPrefString, value);
    OnNumCoinChange.Raise(value);
}

int32_t DynamicDataController::ReadableSkinId(SkinType type, int32_t id) {
    if (id < 0) {
        return 0;
    }
    const SkinDatabase* catalogue = StaticDataController::Catalogue();
    if (catalogue != nullptr && catalogue->Find(type, id) == nullptr) {
        return 0;
    }
    return id;
}

int32_t DynamicDataController::CurSeekerSkin() const {
    return ReadableSkinId(SkinType::Seeker, curSeekerSkin);
}

void DynamicDataController::SetCurSeekerSkin(int32_t value) {
    curSeekerSkin = value;
    Store().SetInt(SkinSeekerPrefString, value);
    OnSeekerSkinChange.Raise(value);
}

int32_t DynamicDataController::CurHiderSkin() const {
    return ReadableSkinId(SkinType::Hider, curHiderSkin);
}

void DynamicDataController::SetCurHiderSkin(int32_t value) {
    curHiderSkin = value;
    Store().SetInt(SkinHiderPrefString, value);
    OnHiderSkinChange.Raise(value);
}

int32_t DynamicDataController::UsableLevelCount() const {
    const int32_t listed = LevelDatas != nullptr ? static_cast<int32_t>(LevelDatas->datas.size()) : 0;
    return std::clamp(totalLevel, 0, listed);
}

int32_t DynamicDataController::CurLevel() const {
    return curLevel >= 0 && curLevel < UsableLevelCount() ? curLevel : 0;
}

void DynamicDataController::SetCurLevel(int32_t value) {
    curLevel = value >= 0 && value < UsableLevelCount() ? value : 0;
    Store().SetInt(LevelPrefString, curLevel);
}

const LevelData* DynamicDataController::CurrentLevelData() const {
    return LevelDatas != nullptr ? LevelDatas->At(CurLevel()) : nullptr;
}

void DynamicDataController::OnSkinUnlock(SkinType type, int id) {
    if (int32_t* unlocked = Entry(type, &SkinSaveData::Data, id, "OnSkinUnlock"); unlocked != nullptr) {
        *unlocked = 1;
        StoreRecord(type);
    }
}

void DynamicDataController::OnSkinVideoWatch(SkinType type, int id) {
    if (int32_t* videos = Entry(type, &SkinSaveData::NumVideoWatch, id, "OnSkinVideoWatch");
        videos != nullptr) {
        *videos += 1;
        StoreRecord(type);
    }
}

int32_t* DynamicDataController::Entry(SkinType type, std::vector<int32_t> SkinSaveData::*list, int id,
                                      const char* operation) {
    SkinSaveData* record = Record(type);
    if (record == nullptr) {
        return nullptr;
    }
    std::vector<int32_t>& entries = record->*list;
    if (id < 0 || id >= static_cast<int>(entries.size())) {
        GetLog().Error(std::string(operation) + ": skin " + std::to_string(id) +
                       " is not in the unlock record");
        return nullptr;
    }
    return &entries[id];
}

bool DynamicDataController::TurnOnOffVibrate() {
    isVibrateOn = !isVibrateOn;
    Store().SetInt(VibratePrefString, isVibrateOn ? 1 : 0);
    return isVibrateOn;
}

void DynamicDataController::Describe(TypeBuilder<DynamicDataController>& type) {
    type.Name("DynamicDataController")
        .Field("totalLevel", &DynamicDataController::totalLevel)
        .Field("PondPrefab", &DynamicDataController::PondPrefab)
        .Field("CoinPrefab", &DynamicDataController::CoinPrefab)
        .Field("BigCoinPrefab", &DynamicDataController::BigCoinPrefab)
        .Field("DoorPrefab", &DynamicDataController::DoorPrefab)
        .Field("SpeedPrefab", &DynamicDataController::SpeedPrefab)
        .Field("LevelDatas", &DynamicDataController::LevelDatas)
        .State(&DynamicDataController::OnNumCoinChange)
        .State(&DynamicDataController::OnSeekerSkinChange)
        .State(&DynamicDataController::OnHiderSkinChange)
        .State(&DynamicDataController::SeekerSkinData)
        .State(&DynamicDataController::HiderSkinData)
        .State(&DynamicDataController::IsLoadData)
        .State(&DynamicDataController::numCoin)
        .State(&DynamicDataController::curSeekerSkin)
        .State(&DynamicDataController::curHiderSkin)
        .State(&DynamicDataController::curLevel)
        .State(&DynamicDataController::isVibrateOn)
        .State(&DynamicDataController::isDuplicate);
}

} // namespace lantern
