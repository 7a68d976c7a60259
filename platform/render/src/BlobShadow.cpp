#include "render/BlobShadow.h"

#include "core/Engine.h"
#include "render/RenderSystem.h"

namespace lantern {

void BlobShadow::OnEnable() {
    ListWithRenderSystem(*this);
}

void BlobShadow::OnDisable() {
    UnlistFromRenderSystem(*this);
}

} // namespace lantern
