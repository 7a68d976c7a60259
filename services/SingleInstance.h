#pragma once

#include "core/Engine.h"
#include "core/Ref.h"
#include "core/WorldObject.h"

namespace lantern {

// The rule of the long-lived services: the first one registers itself as `ins` and keeps its
// object's root alive across scene changes; a later copy (a scene that holds one too) removes
// `removeOnCopy` at the end of the frame, leaves `ins` alone and must do no start-up work.
// True for the instance that holds `ins`.
template <class T> bool ClaimSingleInstance(Ref<T>& ins, T& self, WorldObject& removeOnCopy) {
    if (!ins) {
        ins = &self;
        self.GetEngine().MarkKeepAlive(&self.Object());
        return true;
    }
    if (ins != &self) {
        self.GetEngine().Destroy(&removeOnCopy);
        return false;
    }
    return true;
}

} // namespace lantern
