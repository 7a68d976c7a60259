#include "characters/PlayerColorManager.h"

#include "core/Log.h"
#include "core/WorldObject.h"
#include "data/DynamicDataController.h"
#include "data/StaticDataController.h"
#include "render/Material.h"
#include "render/SkinnedMeshRenderer.h"

#include <string>
#include <utility>

namespace lantern {

void PlayerColorManager::OnCreate() {
    if (DynamicDataController* progress = DynamicDataController::Ins.Get(); progress != nullptr) {
        hiderSkinSubscription =
            progress->OnHiderSkinChange.Subscribe([this](int32_t id) { HiderSkinChange(id); });
    }
}

void PlayerColorManager::OnStart() {
    SetNormalSkin();
}

void PlayerColorManager::SetNormalSkin() {
    if (DynamicDataController* progress = DynamicDataController::Ins.Get(); progress != nullptr) {
        HiderSkinChange(progress->CurHiderSkin());
    }
}

void PlayerColorManager::SetZibbySkin() {
    if (DynamicDataController* progress = DynamicDataController::Ins.Get(); progress != nullptr) {
        Wear(zibbyRenderer.Get(), SkinType::Seeker, progress->CurSeekerSkin());
    }
}

void PlayerColorManager::HiderSkinChange(int id) {
    Wear(normalRenderer.Get(), SkinType::Hider, id);
}

void PlayerColorManager::Wear(SkinnedMeshRenderer* renderer, SkinType type, int position) {
    if (renderer == nullptr) {
        return;
    }
    const SkinDatabase* catalogue = StaticDataController::Catalogue();
    if (catalogue == nullptr) {
        WearWhenCatalogueArrives(type);
        return;
    }
    // By position in the role's list, not by the records' ids.
    const std::vector<SkinData>& skins = catalogue->Skins(type);
    if (position < 0 || position >= static_cast<int>(skins.size()) || skins[position].SkinMat == nullptr) {
        GetLog().Error("PlayerColorManager on '" + Object().PathInTree() + "': the catalogue has no " +
                       (type == SkinType::Seeker ? "seeker" : "hider") + " skin material at position " +
                       std::to_string(position) + "; the body keeps its look");
        return;
    }
    renderer->SetMaterial(skins[position].SkinMat);
}

void PlayerColorManager::WearWhenCatalogueArrives(SkinType type) {
    (type == SkinType::Hider ? isHiderSkinWaiting : isSeekerSkinWaiting) = true;
    if (!catalogueWait.IsRunning()) {
        catalogueWait = StartRoutine(WaitForCatalogue());
    }
}

Routine PlayerColorManager::WaitForCatalogue() {
    co_await WaitUntil([] { return StaticDataController::Catalogue() != nullptr; });
    // The current choices, not the ones asked for: the player may have chosen again meanwhile.
    if (std::exchange(isHiderSkinWaiting, false)) {
        SetNormalSkin();
    }
    if (std::exchange(isSeekerSkinWaiting, false)) {
        SetZibbySkin();
    }
}

void PlayerColorManager::Describe(TypeBuilder<PlayerColorManager>& type) {
    type.Name("PlayerColorManager")
        .Field("normalRenderer", &PlayerColorManager::normalRenderer)
        .Field("zibbyRenderer", &PlayerColorManager::zibbyRenderer)
        .State(&PlayerColorManager::hiderSkinSubscription)
        .State(&PlayerColorManager::isHiderSkinWaiting)
        .State(&PlayerColorManager::isSeekerSkinWaiting)
        .State(&PlayerColorManager::catalogueWait);
}

} // namespace lantern
