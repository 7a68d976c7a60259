#pragma once

#include "core/Component.h"
#include "core/Ref.h"
#include "render/Material.h"

#include <memory>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

class Renderer;

// The root of a model drawn in several parts (a character's body, eyes and limbs, each a
// renderer on the root or on an object below it). Showing, hiding and setting the material
// act on every part at the moment of the call, so that a hidden character leaves nothing on
// screen and a skin colours the whole body.
//
// Hiding also switches off the model's ground shadows, since a shadow moving on its own gives
// away an unseen character. Hiding switches off each part that was shown; showing again switches on exactly
// those, so a part that code had switched off on its own stays off. Parts added while the model is hidden are
// not hidden by it.
class ModelParts : public Component {
public:
    static void Describe(TypeBuilder<ModelParts>& type);
    void SetVisible(bool visible);
    bool IsVisible() const { return visible; }

    // Replaces the first material of every part.
    void SetMaterial(const std::shared_ptr<Material>& material);

    // Every renderer on this object and below it, inactive objects included.
    std::vector<Renderer*> Parts() const;

private:
    // Every renderer and ground shadow on this object and below it: what hiding switches off.
    std::vector<Component*> DrawnParts() const;

    bool visible = true;
    // The parts that hiding switched off, to be switched on again when shown.
    std::vector<Ref<Component>> hidden;
};

} // namespace lantern
