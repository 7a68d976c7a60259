#pragma once

#include "core/Component.h"

namespace lantern {

// The base of every component that belongs to the interface: screens and their parts.
class BaseUIComp : public Component {};

} // namespace lantern
