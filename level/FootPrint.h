#pragma once

#include "core/AssetSource.h"
#include "core/Component.h"

namespace lantern {

template <class T> class TypeBuilder;

// The trail of a painted hider, attached to the hider's object at run time. From 0.2 s after
// the start it drops a print every 0.5 s where the hider stands, alternating feet (child 0
// first), each print removed `duration` seconds after it was made; `duration` seconds after
// the first print it removes itself, and the hider can be painted again. Prints already down
// keep their own removal time.
class FootPrint : public Component {
public:
    // [Units: s of scaled time] before the first print, and between two prints.
    static constexpr float FIRST_PRINT_DELAY = 0.2f;
    static constexpr float PRINT_INTERVAL = 0.5f;

    // [Units: s of scaled time, Limit: >= 0] starts the trail on the object carrying this.
    void StartSpawnFootSprint(TemplateRef footPrint, float duration);
    // Stops the trail and removes this component.
    void DestroyFootPrint();

    static void Describe(TypeBuilder<FootPrint>& type);

private:
    Routine SpawnFootPrint(TemplateRef footPrint, float duration);
    void DropPrint(const TemplateRef& footPrint, bool isLeft, float duration);
};

} // namespace lantern
