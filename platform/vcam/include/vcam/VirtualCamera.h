#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "core/Ref.h"
#include "core/WorldObject.h"

#include <cstdint>

namespace lantern {

template <class T> class TypeBuilder;

class TypeRegistry;

// A shot the camera rig can show: a pose (its own object's placement, optionally following and
// looking at targets) and a lens. Among enabled virtual cameras on active objects the one with
// the highest priority is live; ties go to the one most recently enabled or most recently given
// its priority.
class VirtualCamera : public Component {
public:
    static void Describe(TypeBuilder<VirtualCamera>& type);
    // The object to stay with; empty: the camera stays where its object is put.
    Ref<WorldObject> follow;
    // [Units: m] world-space offset of the camera from the follow target.
    Vec3 followOffset;
    // [Units: s, Limit: >= 0] time to close about two thirds of the gap to the follow point; 0 sticks.
    float followDamping = 0;
    // The object to aim at; empty: the camera keeps its object's rotation.
    Ref<WorldObject> lookAt;
    // [Units: s, Limit: >= 0] time to turn about two thirds of the way to the aim; 0 aims at once.
    float lookAtDamping = 0;
    // [Units: degrees, Limit: 1..179] vertical field of view the real camera takes while this is live.
    float fieldOfView = 60;

    int Priority() const { return priority; }
    // Giving a priority, even the same one again, also makes this camera the newest for ties.
    void SetPriority(int value);
    // Grows each time the camera is enabled or given a priority; the larger wins a tie.
    uint64_t TieOrder() const { return tieOrder; }

    // [Units: s of unscaled time, Limit: >= 0] moves this camera's object towards its follow
    // point and aim. The first update after enabling goes there at once.
    void UpdatePose(float seconds);

    // The content fields, under the type name "VirtualCamera".
    static void Register(TypeRegistry& types);

protected:
    // Listed with the camera rig while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;

private:
    int priority = 10;
    uint64_t tieOrder = 0;
    bool posed = false;
};

} // namespace lantern
