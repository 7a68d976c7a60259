#pragma once

#include "core/Component.h"

namespace lantern {

template <class T> class TypeBuilder;

// Spins its object about its own up axis forever, one turn per period.
class DemoSpinner : public Component {
public:
    static void Describe(TypeBuilder<DemoSpinner>& type);
    // [Units: s of scaled time, Limit: > 0]
    float period = 2;

protected:
    void OnStart() override;
};

} // namespace lantern
