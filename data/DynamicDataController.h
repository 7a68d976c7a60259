#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "data/LevelDatas.h"
#include "data/SkinSaveData.h"
#include "data/SkinType.h"
#include "services/Services.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

class PreferenceStore;
struct SkinData;

// The single, long-lived holder of the player's progress: coins, chosen skins, current
// level, vibration and the per-role skin unlock records. Every value is written through to
// the preference store the moment it changes; there is no save step. It also carries the
// level list and the item templates the level generator places, so they survive scene
// changes with the progress. When it starts it reads the saved values and opens the loading
// screen; once the skin catalogue has arrived it builds or extends the unlock records.
class DynamicDataController : public Component {
public:
    static void Describe(TypeBuilder<DynamicDataController>& type);
    // The live instance; empty when there is none.
    static constexpr ServiceRef<DynamicDataController> Ins{};

    // The stored keys. The selected skins and the unlock records have crossed field names.
    static inline const std::string CoinPrefString = "NumCoin";
    static inline const std::string SkinSeekerPrefString = "CurSeekerSkin";
    static inline const std::string SkinHiderPrefString = "CurHiderSkin";
    static inline const std::string LevelPrefString = "CurLevel";
    static inline const std::string VibratePrefString = "IsVibrateOn";
    static inline const std::string SeekerSkinPrefString = "CurUnlockSeekerSkin";
    static inline const std::string HiderSkinPrefString = "CurUnlockHiderSkin";
    // Read as the default of a record key: the key was never stored.
    static inline const std::string NEVER_STORED = "o";

    // Number of levels; CurLevel wraps to 0 when it would reach it (or the end of the list).
    int32_t totalLevel = 0;
    TemplateRef PondPrefab;
    TemplateRef CoinPrefab;
    TemplateRef BigCoinPrefab;
    TemplateRef DoorPrefab;
    TemplateRef SpeedPrefab;
    std::shared_ptr<lantern::LevelDatas> LevelDatas;

    // Raised with the new value on every write, also when it equals the old one.
    Event<int32_t> OnNumCoinChange;
    Event<int32_t> OnSeekerSkinChange;
    Event<int32_t> OnHiderSkinChange;

    // The unlock records; complete once IsLoadData is true.
    SkinSaveData SeekerSkinData;
    SkinSaveData HiderSkinData;
    bool IsLoadData = false;

    int32_t NumCoin() const { return numCoin; }
    // No range check: buyers check that a price is affordable first.
    void SetNumCoin(int32_t value);
    // An id the catalogue does not hold (it may have lost skins) reads as 0.
    int32_t CurSeekerSkin() const;
    void SetCurSeekerSkin(int32_t value);
    int32_t CurHiderSkin() const;
    void SetCurHiderSkin(int32_t value);
    // A stored level outside the usable levels (after an update shrank the list) reads as 0.
    int32_t CurLevel() const;
    // A value at or past the number of usable levels, or below 0, stores 0.
    void SetCurLevel(int32_t value);
    bool IsVibrateOn() const { return isVibrateOn; }

    // The levels CurLevel may index: totalLevel, but never more than the list holds.
    int32_t UsableLevelCount() const;
    // The record of the current level, or nullptr without a level list.
    const LevelData* CurrentLevelData() const;

    // Marks the skin unlocked and stores the role's record.
    void OnSkinUnlock(SkinType type, int id);
    // Counts one more completed video toward the skin and stores the role's record. It never
    // unlocks by itself.
    void OnSkinVideoWatch(SkinType type, int id);
    // Flips vibration, stores it as 1 or 0 and returns the new setting.
    bool TurnOnOffVibrate();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine WaitLoadData();
    void ReadSavedValues();
    void ReconcileUnlocks(SkinType type);
    SkinSaveData* Record(SkinType type);
    // Skin `id`'s entry in one list of the role's record; nullptr for another role, and after
    // an error line for an id outside the record.
    int32_t* Entry(SkinType type, std::vector<int32_t> SkinSaveData::*list, int id, const char* operation);
    static const std::string& RecordKey(SkinType type);
    void StoreRecord(SkinType type);
    // The skin id as it reads: 0 when the loaded catalogue has no such skin.
    static int32_t ReadableSkinId(SkinType type, int32_t id);
    PreferenceStore& Store() const;

    int32_t numCoin = 0;
    int32_t curSeekerSkin = 0;
    int32_t curHiderSkin = 0;
    int32_t curLevel = 0;
    bool isVibrateOn = true;
    // A second copy removes itself and does no start-up work.
    bool isDuplicate = false;
};

} // namespace lantern
