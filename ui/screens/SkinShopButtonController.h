#pragma once

#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "data/SkinData.h"
#include "data/SkinType.h"
#include "ui/framework/BaseUIComp.h"

namespace lantern {

class Button;
class Image;
class TextLabel;
class WorldObject;

// One slot of the skin shop: the skin's icon and one look for its state (selected, owned,
// for coins, for videos with the count so far, coming soon). A tap selects an owned skin,
// buys a coin skin when the coins suffice, or plays one video towards a video skin; a skin
// that becomes owned is selected at once.
//
// A tap is judged by the saved progress, not by the look the slot shows: a slot whose look is
// stale (a skin bought while the shop was busy) never charges again for a skin already owned,
// and no tap counts before the saved progress has loaded its unlock records.
class SkinShopButtonController : public BaseUIComp {
public:
    Ref<lantern::Button> Button;
    Ref<Image> SkinIcon;
    Ref<WorldObject> UnlockedGroup;
    Ref<WorldObject> SelectedGroup;
    Ref<WorldObject> LockGroup;
    Ref<WorldObject> VideoUnlockGroup;
    Ref<WorldObject> CoinUnlockGroup;
    Ref<WorldObject> ComingSoonGroup;
    // Videos watched, a slash, videos needed: "1/3".
    Ref<TextLabel> VideoPriceText;
    Ref<TextLabel> CoinPriceText;

    SkinData data;
    SkinType type = SkinType::Seeker;

    void SetData(SkinType type, const SkinData& data);
    // Shows the look that the saved progress gives this slot's skin.
    void UpdateState();
    void OnButtonClick();
    void WatchVideoComplete();

    static void Describe(TypeBuilder<SkinShopButtonController>& type);

protected:
    void OnStart() override;

private:
    void BuyWithCoins();
    // The saved entries of this slot's skin, or nullptr before the records are loaded or
    // for an id they do not hold.
    const int32_t* Owned() const;
    const int32_t* VideosWatched() const;
    int32_t CurrentSkin() const;
};

} // namespace lantern
