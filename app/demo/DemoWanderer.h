#pragma once

#include "core/Component.h"

namespace lantern {

template <class T> class TypeBuilder;

class NavAgent;

// Walks its agent to one random place of the walk mesh after another.
class DemoWanderer : public Component {
public:
    static void Describe(TypeBuilder<DemoWanderer>& type);
    // [Units: world units] how near the destination counts as arrived.
    float arrivalDistance = 0.3f;
    // [Units: s of scaled time] the rest between two walks.
    float restSeconds = 0.6f;

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void PickDestination();

    Ref<NavAgent> agent;
    float restLeft = 0;
    bool walking = false;
};

} // namespace lantern
