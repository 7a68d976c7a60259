#include "core/SingleInstance.h"

#include "core/Engine.h"

namespace lantern {

bool ClaimSingleInstance(Component& self, Ref<Component>& slot) {
    Component* holder = slot.Get();
    if (holder == nullptr) {
        slot = &self;
        self.GetEngine().MarkKeepAlive(&self.Object());
        return true;
    }
    if (holder == &self) {
        return true;
    }
    // Dark at once, so that the copy never starts or steps in the frame before its removal.
    WorldObject* root = self.Object().Root();
    root->SetActive(false);
    self.GetEngine().Destroy(root);
    return false;
}

} // namespace lantern
