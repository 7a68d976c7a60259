#pragma once

#include "core/Component.h"
#include "core/TypeRegistry.h"

namespace lantern {

// The base of every component that belongs to the interface: screens and their parts.
class BaseUIComp : public Component {
public:
    static void Describe(TypeBuilder<BaseUIComp>& type) { type.Name("BaseUIComp"); }
};

} // namespace lantern
