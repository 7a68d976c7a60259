#pragma once

#include "core/Component.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <memory>
#include <vector>

namespace lantern {

template <class T> class TypeBuilder;

// Something drawn: a mesh with its materials, at its object's placement. It is shown while it
// is enabled on an active object; SetEnabled(false) hides it and nothing else.
class Renderer : public Component {
public:
    static void Describe(TypeBuilder<Renderer>& type);
    std::shared_ptr<Mesh> mesh;
    // One per part of the mesh; the built-in shapes have one part.
    std::vector<std::shared_ptr<Material>> materials;

    // The first material, or nullptr.
    std::shared_ptr<Material> GetMaterial() const;
    // Replaces the first material (or adds it to an empty list).
    void SetMaterial(std::shared_ptr<Material> material);

    // A skinned body is posed by the animated objects under it.
    virtual bool IsSkinned() const = 0;

protected:
    // Listed with the render system while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
