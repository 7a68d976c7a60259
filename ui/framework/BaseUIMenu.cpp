#include "ui/framework/BaseUIMenu.h"

#include "core/TypeRegistry.h"
#include "core/WorldObject.h"

namespace lantern {

void BaseUIMenu::Close() {
    Object().SetActive(false);
}

void BaseUIMenu::Describe(TypeBuilder<BaseUIMenu>& type) {
    type.Name("BaseUIMenu")
        .Base<BaseUIComp>()
        .Field("UILayer", &BaseUIMenu::UILayer)
        .State(&BaseUIMenu::UIID);
}

} // namespace lantern
