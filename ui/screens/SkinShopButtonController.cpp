#include "ui/screens/SkinShopButtonController.h"

#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "interface/Button.h"
#include "interface/Image.h"
#include "interface/TextLabel.h"
#include "services/AdManager.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/SkinShopController.h"

#include <string>

namespace lantern {

namespace {

void Show(const Ref<WorldObject>& group, bool shown) {
    if (group) {
        group->SetActive(shown);
    }
}

const SkinSaveData* RecordOf(SkinType type) {
    if (!DynamicDataController::Ins || !DynamicDataController::Ins->IsLoadData) {
        return nullptr;
    }
    const DynamicDataController& progress = *DynamicDataController::Ins;
    return type == SkinType::Seeker ? &progress.SeekerSkinData : &progress.HiderSkinData;
}

const int32_t* EntryOf(const std::vector<int32_t>& list, int id) {
    return id >= 0 && id < static_cast<int>(list.size()) ? &list[id] : nullptr;
}

} // namespace

void SkinShopButtonController::OnStart() {
    // Qualified: the slot's own OnButtonClick hides the helper.
    lantern::OnButtonClick(Button, *this, &SkinShopButtonController::OnButtonClick);
}

const int32_t* SkinShopButtonController::Owned() const {
    const SkinSaveData* record = RecordOf(type);
    return record != nullptr ? EntryOf(record->Data, data.Id) : nullptr;
}

const int32_t* SkinShopButtonController::VideosWatched() const {
    const SkinSaveData* record = RecordOf(type);
    return record != nullptr ? EntryOf(record->NumVideoWatch, data.Id) : nullptr;
}

int32_t SkinShopButtonController::CurrentSkin() const {
    const DynamicDataController& progress = *DynamicDataController::Ins;
    return type == SkinType::Seeker ? progress.CurSeekerSkin() : progress.CurHiderSkin();
}

void SkinShopButtonController::SetData(SkinType newType, const SkinData& newData) {
    type = newType;
    data = newData;
    if (SkinIcon) {
        SkinIcon->picture = data.ShopIcon;
    }
    UpdateState();
}

void SkinShopButtonController::UpdateState() {
    const int32_t* owned = Owned();
    if (owned == nullptr) {
        return;
    }
    if (*owned == 1) {
        bool selected = CurrentSkin() == data.Id;
        Show(LockGroup, false);
        Show(SelectedGroup, selected);
        Show(UnlockedGroup, !selected);
        return;
    }
    if (*owned != 0) {
        return;
    }
    Show(SelectedGroup, false);
    Show(UnlockedGroup, false);
    Show(LockGroup, true);
    switch (data.SkinUnlockType) {
    case SkinUnlockType::CommingSoon:
        Show(ComingSoonGroup, true);
        Show(VideoUnlockGroup, false);
        Show(CoinUnlockGroup, false);
        break;
    case SkinUnlockType::Video:
        Show(VideoUnlockGroup, true);
        Show(ComingSoonGroup, false);
        Show(CoinUnlockGroup, false);
        if (VideoPriceText) {
            const int32_t* watched = VideosWatched();
            VideoPriceText->text =
                std::to_string(watched != nullptr ? *watched : 0) + "/" + std::to_string(data.Price);
        }
        break;
    case SkinUnlockType::Coin:
        Show(CoinUnlockGroup, true);
        Show(ComingSoonGroup, false);
        Show(VideoUnlockGroup, false);
        if (CoinPriceText) {
            CoinPriceText->text = std::to_string(data.Price);
        }
        break;
    }
}

void SkinShopButtonController::OnButtonClick() {
    const int32_t* owned = Owned();
    if (owned == nullptr) {
        return;
    }
    if (*owned == 1) {
        if (CurrentSkin() != data.Id) {
            SkinShopController::OnSkinSelected(type, data);
        }
        return;
    }
    if (*owned != 0) {
        return;
    }
    switch (data.SkinUnlockType) {
    case SkinUnlockType::Video:
        AdManager::ShowRewardVideo("unlock_skin",
                                   [self = Ref<SkinShopButtonController>(this)](bool isComplete) {
                                       if (isComplete && self) {
                                           self->WatchVideoComplete();
                                       }
                                   });
        break;
    case SkinUnlockType::Coin:
        BuyWithCoins();
        break;
    case SkinUnlockType::CommingSoon:
        break;
    }
}

void SkinShopButtonController::BuyWithCoins() {
    DynamicDataController& progress = *DynamicDataController::Ins;
    if (progress.NumCoin() < data.Price) {
        return;
    }
    progress.OnSkinUnlock(type, data.Id);
    SkinShopController::OnSkinSelected(type, data);
    progress.SetNumCoin(progress.NumCoin() - data.Price);
}

void SkinShopButtonController::WatchVideoComplete() {
    const int32_t* owned = Owned();
    if (owned == nullptr || *owned == 1) {
        // Nothing is left to unlock: the records went away or the skin is owned already.
        return;
    }
    DynamicDataController& progress = *DynamicDataController::Ins;
    progress.OnSkinVideoWatch(type, data.Id);
    const int32_t* watched = VideosWatched();
    if (watched != nullptr && *watched < data.Price) {
        UpdateState();
        return;
    }
    progress.OnSkinUnlock(type, data.Id);
    SkinShopController::OnSkinSelected(type, data);
}

void SkinShopButtonController::Describe(TypeBuilder<SkinShopButtonController>& type) {
    type.Name("SkinShopButtonController")
        .Base<BaseUIComp>()
        .Field("Button", &SkinShopButtonController::Button)
        .Field("SkinIcon", &SkinShopButtonController::SkinIcon)
        .Field("UnlockedGroup", &SkinShopButtonController::UnlockedGroup)
        .Field("SelectedGroup", &SkinShopButtonController::SelectedGroup)
        .Field("LockGroup", &SkinShopButtonController::LockGroup)
        .Field("VideoUnlockGroup", &SkinShopButtonController::VideoUnlockGroup)
        .Field("CoinUnlockGroup", &SkinShopButtonController::CoinUnlockGroup)
        .Field("ComingSoonGroup", &SkinShopButtonController::ComingSoonGroup)
        .Field("VideoPriceText", &SkinShopButtonController::VideoPriceText)
        .Field("CoinPriceText", &SkinShopButtonController::CoinPriceText)
        .State(&SkinShopButtonController::data)
        .State(&SkinShopButtonController::type);
}

} // namespace lantern
