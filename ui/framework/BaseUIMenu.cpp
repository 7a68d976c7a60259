#include "ui/framework/BaseUIMenu.h"

#include "core/WorldObject.h"

namespace lantern {

void BaseUIMenu::Close() {
    Object().SetActive(false);
}

} // namespace lantern
