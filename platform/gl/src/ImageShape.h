#pragma once

#include "core/Math.h"
#include "gl/GlAtlas.h"
#include "interface/Image.h"
#include "interface/Picture.h"

#include <optional>

namespace lantern {

class InterfaceMesh;

// What an image looks like on screen, in the terms its triangles are made from.
struct ImageShape {
    // [Units: px] the screen point of the element's own (0, 0) corner.
    Vec2 origin;
    // [Units: units] the element's width and height.
    Vec2 size;
    // [Units: px per unit] negative on an axis that is mirrored.
    Vec2 scale{1, 1};
    // Where the picture is, or a white one for a plain rectangle.
    GlAtlasRegion picture;
    // [Units: px] the picture's size; one picture pixel is one unit of the element.
    Vec2 pictureSize{1, 1};
    // [Units: px] for a picture drawn in nine parts.
    std::optional<PictureBorder> border;
    FillMethod fillMethod = FillMethod::None;
    // [Limit: 0 to 1] clamped.
    float fillAmount = 1;
    Color color;
};

// Adds the image's triangles. A nine-part picture keeps its borders at picture size (shrunk
// together when the element is smaller than both borders). Horizontal fill shows the left part
// and vertical fill the lower part, both cropping the picture instead of squeezing it, also on a
// nine-part picture. Radial fill is a sector clockwise from the top around the centre; it draws
// the picture stretched, without the nine parts.
void AddImageShape(InterfaceMesh& mesh, const ImageShape& shape);

} // namespace lantern
