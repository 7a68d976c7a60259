#include "interface/Image.h"

namespace lantern {

void Image::SetFillAmount(float amount) {
    fillAmount = Clamp01(amount);
}

} // namespace lantern
