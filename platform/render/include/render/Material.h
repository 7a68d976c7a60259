#pragma once

#include "content/ContentLibrary.h"
#include "core/Math.h"

#include <memory>
#include <string>

namespace lantern {

// How a surface looks. A character skin is one of these.
struct Material {
    std::string name;
    // Multiplies the texture; its alpha is the opacity of a transparent material.
    Color color;
    // Content path of a picture; empty: plain colour.
    std::string texture;
    // Shaded by the lights; an unlit surface shows its colour as it is.
    bool lit = true;
    // Blended over what lies behind it.
    bool transparent = false;
};

// A material from a JSON file, every field optional:
//   { "color": [1, 0.5, 0] or [r, g, b, a] or "#ff8000" or "#ff8000cc",
//     "texture": "pictures/Stripes.png", "lit": true, "transparent": false }
// A malformed file, a value of the wrong kind or an unknown field fails the load with an error
// that names the file and the field.
std::shared_ptr<Material> LoadMaterial(const AssetFile& file, std::string& error);

} // namespace lantern
