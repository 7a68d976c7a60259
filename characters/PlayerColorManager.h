#pragma once

#include "core/Component.h"
#include "core/Event.h"
#include "core/Ref.h"
#include "core/TypeRegistry.h"
#include "data/SkinType.h"
#include "render/SkinnedMeshRenderer.h"

#include <cstdint>

namespace lantern {

// Dresses the player's model in the skins chosen in the shop: the hider skin on the normal
// body before the first frame and again whenever a new hider skin is chosen, the seeker skin
// on the monster body each time the player starts a seeking countdown. Skins are looked up by
// position in the catalogue's lists; a position the catalogue does not hold, or a skin without
// a material, leaves the renderer as it is. The catalogue loads asynchronously and may arrive
// after the first frame: a skin asked for before then is worn as soon as it arrives, as the
// choice stands at that moment.
class PlayerColorManager : public Component {
public:
    // Wears the hider skin.
    Ref<SkinnedMeshRenderer> normalRenderer;
    // Wears the seeker skin.
    Ref<SkinnedMeshRenderer> zibbyRenderer;

    void SetNormalSkin();
    void SetZibbySkin();
    void HiderSkinChange(int id);

    static void Describe(TypeBuilder<PlayerColorManager>& type);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void Wear(SkinnedMeshRenderer* renderer, SkinType type, int position);
    void WearWhenCatalogueArrives(SkinType type);
    Routine WaitForCatalogue();

    // Saved progress outlives the level; the link goes when this component does.
    Subscription hiderSkinSubscription;
    // The skins asked for before the catalogue arrived, and the one routine that waits for it.
    bool isHiderSkinWaiting = false;
    bool isSeekerSkinWaiting = false;
    RoutineHandle catalogueWait;
};

} // namespace lantern
