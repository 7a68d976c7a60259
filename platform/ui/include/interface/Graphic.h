#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/TypeRegistry.h"

namespace lantern {

// The base of everything drawn in the interface. A graphic that is a raycast target makes its
// element catch pointers: presses on it go to the interface, not to the game behind it.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder<Graphic>& type) {
        type.Name("Graphic").Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    }

    Color color = Color::White();
    bool raycastTarget = true;

    // Enabled, on an active object, and catching pointers.
    bool CatchesPointers() const { return raycastTarget && IsActiveAndEnabled(); }
};

} // namespace lantern
