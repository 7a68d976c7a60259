#pragma once

#include "core/Component.h"
#include "nav/NavBakeSettings.h"

namespace lantern {

template <class T> class TypeBuilder;

// The bake settings of a scene, placed on any object of it. Without one the world bakes with
// its installation defaults; with several, the first found is used. Changes to the fields
// take effect at the next bake.
class NavSettings : public Component {
public:
    static void Describe(TypeBuilder<NavSettings>& type);
    // [Units: m, Limit: >= 0]
    float agentRadius = NavBakeSettings{}.agentRadius;
    // [Units: m, Limit: > 0]
    float agentHeight = NavBakeSettings{}.agentHeight;
    // [Units: m, Limit: >= 0]
    float maxClimb = NavBakeSettings{}.maxClimb;
    // [Units: degrees, Limit: 0 to 90]
    float maxSlope = NavBakeSettings{}.maxSlope;
    // [Units: m, Limit: > 0]
    float cellSize = NavBakeSettings{}.cellSize;
    // [Units: m, Limit: > 0]
    float cellHeight = NavBakeSettings{}.cellHeight;

    NavBakeSettings ToBakeSettings() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace lantern
