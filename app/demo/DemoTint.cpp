/*
 * Finds the child part on creation and hands its renderer the material; a missing part or renderer
 * is logged and nothing is changed.
 */
#include "demo/DemoTint.h"

#include "core/Log.h"
#include "core/WorldObject.h"
#include "render/Renderer.h"

namespace lantern {

void DemoTint::OnCreate() {
    WorldObject* target = Object().FindChild(part);
    Renderer* renderer = target != nullptr ? target->GetComponent<Renderer>() : nullptr;
    if (renderer == nullptr) {
        GetLog().Error("DemoTint on '" + Object().Name() + "': no renderer on part '" + part + "'");
        return;
    }
    renderer->SetMaterial(material);
}

} // namespace lantern
