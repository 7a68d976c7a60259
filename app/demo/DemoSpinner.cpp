#include "demo/DemoSpinner.h"

#include "core/TypeRegistry.h"
#include "core/WorldObject.h"
#include "tween/TransformTweens.h"

namespace lantern {

void DemoSpinner::OnStart() {
    TweenRotateBy(Object(), {0, 360, 0}, period > 0 ? period : 1, {.ease = Ease::Linear, .loops = -1});
}

void DemoSpinner::Describe(TypeBuilder<DemoSpinner>& type) {
    type.Name("DemoSpinner").Field("period", &DemoSpinner::period);
}

} // namespace lantern
