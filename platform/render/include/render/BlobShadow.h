#pragma once

#include "core/Component.h"
#include "core/TypeRegistry.h"

namespace lantern {

// A soft dark disc on the ground under a character, in place of a cast shadow. It lies flat at
// its object's position, so put it on the object whose origin is at the character's feet.
class BlobShadow : public Component {
public:
    static void Describe(TypeBuilder<BlobShadow>& type) {
        type.Name("BlobShadow").Field("radius", &BlobShadow::radius).Field("opacity", &BlobShadow::opacity);
    }

    // [Units: world units, Limit: > 0] radius of the disc; its edge fades out.
    float radius = 0.5f;
    // [Limit: 0 to 1] darkness at the centre.
    float opacity = 0.5f;

protected:
    // Listed with the render system while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
