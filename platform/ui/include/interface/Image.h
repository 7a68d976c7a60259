#pragma once

#include "core/EnumNames.h"

#include <array>

#include "interface/Graphic.h"
#include "interface/Picture.h"

#include <memory>

namespace lantern {

template <class T> class TypeBuilder;

enum class FillMethod {
    None,       // the whole picture
    Horizontal, // the left `fillAmount` of it
    Vertical,   // the lower `fillAmount` of it
    Radial      // a sector of `fillAmount` of a full turn, clockwise from the top
};

inline auto EnumNames(FillMethod) {
    return std::to_array<EnumName<FillMethod>>({
        {"None", FillMethod::None},
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial", FillMethod::Radial},
    });
}

// A picture drawn over its element's rectangle, tinted by its colour. Without a picture it
// is a plain rectangle of its colour.
class Image : public Graphic {
public:
    static void Describe(TypeBuilder<Image>& type);
    std::shared_ptr<Picture> picture;
    FillMethod fillMethod = FillMethod::None;
    // [Limit: 0 to 1] how much of the picture shows.
    float fillAmount = 1;

    // [Limit: clamped to 0 to 1]
    void SetFillAmount(float amount);
};

} // namespace lantern
