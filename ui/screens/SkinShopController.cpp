#include "ui/screens/SkinShopController.h"

#include "core/Engine.h"
#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "data/StaticDataController.h"
#include "interface/Button.h"
#include "interface/GridLayout.h"
#include "services/Services.h"
#include "ui/framework/PopupAnimation.h"
#include "ui/screens/ButtonClick.h"
#include "ui/screens/ScreenAnimSteps.h"
#include "ui/screens/SkinShopButtonController.h"

#include <algorithm>

namespace lantern {

namespace {

void Show(const Ref<WorldObject>& object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

bool RecordsLoaded() {
    return DynamicDataController::Ins && DynamicDataController::Ins->IsLoadData &&
           StaticDataController::Catalogue() != nullptr;
}

} // namespace

void SkinShopController::OnStart() {
    OnButtonClick(CloseButton, *this, &SkinShopController::OnCloseButtonClick);
    OnButtonClick(SeekerButton, *this, &SkinShopController::OnSeekerButtonClick);
    OnButtonClick(HiderButton, *this, &SkinShopController::OnHiderButtonClick);
    Services::Register(*this);
}

void SkinShopController::OnDisable() {
    // Hiding the object ends the waiting routine without resuming it.
    isWaitingForData = false;
}

void SkinShopController::OnDestroy() {
    Services::Release(*this);
}

void SkinShopController::OnSkinSelected(SkinType type, const SkinData& data) {
    if (SkinShopController* shop = Services::Find<SkinShopController>(); shop != nullptr) {
        shop->OnSkinSelect(type, data);
    }
}

void SkinShopController::Init(const std::optional<UIParams>& initParams) {
    isAnimRuning = true;
    if (RecordsLoaded()) {
        BuildPages();
    } else if (!isWaitingForData) {
        isWaitingForData = true;
        StartRoutine(BuildPagesWhenLoaded());
    }
    ShowPage(SkinType::Hider);
    PlayIn(Anim, [this] { isAnimRuning = false; });
}

Routine SkinShopController::BuildPagesWhenLoaded() {
    co_await WaitUntil([] { return RecordsLoaded(); });
    isWaitingForData = false;
    BuildPages();
}

void SkinShopController::BuildPages() {
    BuildPage(SkinType::Seeker, SeekerSkinButton, SeekerTab);
    BuildPage(SkinType::Hider, HiderSkinButton, HiderTab);
}

void SkinShopController::BuildPage(SkinType type, std::vector<Ref<SkinShopButtonController>>& slots,
                                   const Ref<WorldObject>& page) {
    std::vector<SkinData> skins = StaticDataController::Catalogue()->Skins(type);
    std::stable_sort(skins.begin(), skins.end(),
                     [](const SkinData& a, const SkinData& b) { return a.ShopPos < b.ShopPos; });
    WorldObject* container = page && page->ChildCount() > 0 && page->Child(0)->ChildCount() > 0
                                 ? page->Child(0)->Child(0)
                                 : nullptr;
    const size_t n = skins.size();
    const size_t built = slots.size();
    for (size_t k = 0; k < built; ++k) {
        if (!slots[k]) {
            continue;
        }
        slots[k]->Object().SetActive(k < n);
        if (k < n) {
            slots[k]->UpdateState();
        }
    }
    if (built < n && container == nullptr) {
        GetLog().Error("Skin: a page has no slot container (its first child's first child)");
        return;
    }
    for (size_t k = built; k < n; ++k) {
        SkinShopButtonController* slot = MakeSlot(*container);
        if (slot == nullptr) {
            return;
        }
        slot->SetData(type, skins[k]);
        slots.push_back(slot);
    }
    if (container != nullptr) {
        if (GridLayout* grid = container->GetComponent<GridLayout>(); grid != nullptr) {
            grid->Arrange();
        }
    }
}

SkinShopButtonController* SkinShopController::MakeSlot(WorldObject& container) {
    WorldObject* made = GetEngine().Spawn(SkinButtonPrefab, &container);
    SkinShopButtonController* slot =
        made != nullptr ? made->GetComponent<SkinShopButtonController>() : nullptr;
    if (slot == nullptr) {
        GetLog().Error("Skin: the slot template does not make a SkinShopButtonController");
        if (made != nullptr) {
            GetEngine().Destroy(made);
        }
    }
    return slot;
}

void SkinShopController::ShowPage(SkinType type) {
    bool seeker = type == SkinType::Seeker;
    Show(SeekerCurTab, !seeker);
    Show(HiderCurTab, seeker);
    Show(SeekerTab, seeker);
    Show(HiderTab, !seeker);
}

void SkinShopController::OnSeekerButtonClick() {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    ShowPage(SkinType::Seeker);
}

void SkinShopController::OnHiderButtonClick() {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    ShowPage(SkinType::Hider);
}

void SkinShopController::OnCloseButtonClick() {
    if (isAnimRuning) {
        return;
    }
    PlayButtonSound();
    isAnimRuning = true;
    PlayOut(Anim, [this] {
        isAnimRuning = false;
        Close();
    });
}

void SkinShopController::OnSkinSelect(SkinType type, const SkinData& data) {
    if (isAnimRuning || !DynamicDataController::Ins) {
        return;
    }
    DynamicDataController& progress = *DynamicDataController::Ins;
    const SkinDatabase* catalogue = StaticDataController::Catalogue();
    bool seeker = type == SkinType::Seeker;
    const SkinData* prev = catalogue != nullptr ? catalogue->Find(type, seeker ? progress.CurSeekerSkin()
                                                                               : progress.CurHiderSkin())
                                                : nullptr;
    if (seeker) {
        progress.SetCurSeekerSkin(data.Id);
    } else {
        progress.SetCurHiderSkin(data.Id);
    }
    std::vector<Ref<SkinShopButtonController>>& slots = seeker ? SeekerSkinButton : HiderSkinButton;
    if (prev != nullptr) {
        Refresh(slots, prev->ShopPos);
    }
    Refresh(slots, data.ShopPos);
}

void SkinShopController::Refresh(std::vector<Ref<SkinShopButtonController>>& slots, int shopPos) {
    if (shopPos >= 0 && shopPos < static_cast<int>(slots.size()) && slots[shopPos]) {
        slots[shopPos]->UpdateState();
    }
}

void SkinShopController::Describe(TypeBuilder<SkinShopController>& type) {
    type.Name("SkinShopController")
        .Base<BaseUIMenu>()
        .Field("Anim", &SkinShopController::Anim)
        .Field("CloseButton", &SkinShopController::CloseButton)
        .Field("SeekerButton", &SkinShopController::SeekerButton)
        .Field("HiderButton", &SkinShopController::HiderButton)
        .Field("SeekerTab", &SkinShopController::SeekerTab)
        .Field("HiderTab", &SkinShopController::HiderTab)
        .Field("SeekerCurTab", &SkinShopController::SeekerCurTab)
        .Field("HiderCurTab", &SkinShopController::HiderCurTab)
        .Field("SkinButtonPrefab", &SkinShopController::SkinButtonPrefab)
        .State(&SkinShopController::SeekerSkinButton)
        .State(&SkinShopController::HiderSkinButton)
        .State(&SkinShopController::isAnimRuning)
        .State(&SkinShopController::isWaitingForData);
}

} // namespace lantern
