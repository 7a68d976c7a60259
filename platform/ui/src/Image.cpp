#include "interface/Image.h"
#include "core/TypeRegistry.h"

namespace lantern {

void Image::SetFillAmount(float amount) {
    fillAmount = Clamp01(amount);
}

void Image::Describe(TypeBuilder<Image>& type) {
    type.Name("Image")
        .Base<Graphic>()
        .Field("picture", &Image::picture)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount);
}

} // namespace lantern
