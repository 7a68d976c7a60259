#pragma once

#include "core/Component.h"
#include "core/Math.h"
#include "nav/NavAgentHandle.h"

namespace lantern {

template <class T> class TypeBuilder;

class NavWorld;

// Walks its object over the walk mesh to a destination, steering around obstacles and other
// agents. While it is on the mesh the agent owns its object's position (the object stands on
// the mesh surface) and turns the object to face its motion; it moves only while scaled time
// runs. Setting the object's position by code re-places the agent there at the next frame.
//
// The agent joins the crowd at the first frame after it is enabled on a baked mesh (at its
// object's position, moved to the nearest point of the mesh); until then it waits, keeping
// whatever destination and stopped flag it was given.
class NavAgent : public Component {
public:
    static void Describe(TypeBuilder<NavAgent>& type);
    // [Units: m/s, Limit: >= 0] top speed.
    float speed = 3.5f;
    // [Units: m/s², Limit: >= 0] how fast the speed changes.
    float acceleration = 8.0f;
    // [Units: degrees/s, Limit: >= 0] how fast the object turns to face its motion.
    float angularSpeed = 120.0f;
    // [Units: m, Limit: >= 0] the agent stops once the end of its path is this near.
    float stoppingDistance = 0.0f;
    // [Units: m, Limit: > 0] the body other agents keep clear of.
    float radius = 0.5f;
    // [Units: m, Limit: > 0]
    float height = 2.0f;

    // [Units: m, world] walks to the point of the walk mesh nearest to `target`. An unreachable
    // point (another island of the mesh) sends the agent as near as it can get; it keeps
    // trying, with no time-out.
    void SetDestination(Vec3 target);
    // The destination on the mesh (the projected point once a mesh exists); the object's own
    // position when no destination was ever set.
    Vec3 Destination() const;
    bool HasDestination() const { return hasDestination; }

    // A stopped agent halts at once and holds its place, also against other agents' pushes;
    // it keeps its destination, and un-stopping walks on towards it.
    void SetStopped(bool stop);
    bool IsStopped() const { return stopped; }

    // [Units: m] the length of the path still ahead: along the next corners of the path, then
    // straight to the path's end (for an unreachable destination, the nearest reachable point).
    // The straight distance to the destination while no path is known yet; 0 without one.
    float RemainingDistance() const;
    // True once a path towards the destination has been found, also a partial one.
    bool HasPath() const;
    // [Units: m/s, world] the agent's current velocity; zero while it is off the crowd.
    Vec3 Velocity() const;
    // True while the agent is in the crowd on a baked mesh.
    bool IsOnMesh() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;

    NavWorld* World() const;

    // Run-time state, never registered as content.
    NavAgentHandle handle;
    Vec3 requestedDestination;
    Vec3 destination;
    bool hasDestination = false;
    bool stopped = false;
    bool reportedCrowdFull = false;
    // Where the agent last put its object, to tell a move by code from its own.
    Vec3 placedPosition;
};

} // namespace lantern
