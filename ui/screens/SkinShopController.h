#pragma once

#include "core/AssetSource.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "data/SkinData.h"
#include "data/SkinType.h"
#include "ui/framework/BaseUIMenu.h"

#include <vector>

namespace lantern {

class Button;
class PopupAnimation;
class SkinShopButtonController;
class WorldObject;

// The skin shop: one page of skin slots per role, in shop order, built from the catalogue the
// first time the shop opens and refreshed at every opening; it always opens on the hider page.
// Slots select through OnSkinSelected. While the shop scales in or out it ignores page
// switches, closing and selections.
//
// The slots are built, and taps count, only once the saved progress has loaded its unlock
// records (which it does once the catalogue has arrived): a shop opened before then shows its
// pages empty and fills them when the records are in.
class SkinShopController : public BaseUIMenu {
public:
    // The one selection entry point the slots call: the started shop's OnSkinSelect, or
    // nothing while no shop has started.
    static void OnSkinSelected(SkinType type, const SkinData& data);

    Ref<PopupAnimation> Anim;
    Ref<Button> CloseButton;
    Ref<Button> SeekerButton;
    Ref<Button> HiderButton;
    // The pages; a page's first child's first child receives its slots.
    Ref<WorldObject> SeekerTab;
    Ref<WorldObject> HiderTab;
    // Switched with the pages: each is shown while the other role's page is up.
    Ref<WorldObject> SeekerCurTab;
    Ref<WorldObject> HiderCurTab;
    TemplateRef SkinButtonPrefab;
    std::vector<Ref<SkinShopButtonController>> SeekerSkinButton;
    std::vector<Ref<SkinShopButtonController>> HiderSkinButton;

    void Init(const std::optional<UIParams>& initParams) override;
    void OnSkinSelect(SkinType type, const SkinData& data);

    void OnCloseButtonClick();
    void OnSeekerButtonClick();
    void OnHiderButtonClick();

    bool IsAnimRuning() const { return isAnimRuning; }

    static void Describe(TypeBuilder<SkinShopController>& type);

protected:
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine BuildPagesWhenLoaded();
    void BuildPages();
    void BuildPage(SkinType type, std::vector<Ref<SkinShopButtonController>>& slots,
                   const Ref<WorldObject>& page);
    SkinShopButtonController* MakeSlot(WorldObject& container);
    void ShowPage(SkinType type);
    void Refresh(std::vector<Ref<SkinShopButtonController>>& slots, int shopPos);

    bool isAnimRuning = false;
    // A build is waiting for the saved progress; it ends when the shop is hidden.
    bool isWaitingForData = false;
};

} // namespace lantern
