#include "demo/DemoTint.h"

#include "core/Log.h"
#include "core/TypeRegistry.h"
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

void DemoTint::Describe(TypeBuilder<DemoTint>& type) {
    type.Name("DemoTint").Field("material", &DemoTint::material).Field("part", &DemoTint::part);
}

} // namespace lantern
