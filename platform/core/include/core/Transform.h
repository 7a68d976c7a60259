#pragma once

#include "core/Math.h"

#include <cstdint>

namespace lantern {

class WorldObject;

// The placement of an object: local position, rotation and scale relative to its parent.
// World values are computed through the parent chain on request, and the world position and
// rotation are kept until the world stamp says something up the chain has moved, since
// characters ask for them many times a frame.
class Transform {
public:
    explicit Transform(WorldObject& owner) : owner(owner) {}

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalPosition(Vec3 position) {
        localPosition = position;
        Touch();
    }
    void SetLocalRotation(Quat rotation) {
        localRotation = rotation.Normalized();
        TouchTurnOrScale();
    }
    void SetLocalScale(Vec3 scale) {
        localScale = scale;
        TouchTurnOrScale();
    }
    // [Units: degrees] local rotation as Euler angles (Z, then X, then Y).
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }

    Vec3 Position() const;
    Quat Rotation() const;
    // The product of the scales up the chain; exact only without rotated non-uniform scales.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 worldPosition);
    void SetRotation(Quat worldRotation);
    // [Units: degrees] world rotation as Euler angles.
    Vec3 EulerAngles() const { return Rotation().EulerDegrees(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    // Turns the object so that its forward points at `target` (world), its up as close to `up`.
    void LookAt(Vec3 target, Vec3 up = Vec3::Up());
    // [Units: degrees] rotates about an axis given in the object's own (local) frame.
    void RotateLocal(Vec3 axis, float degrees);
    // [Units: degrees] rotates about an axis given in world space.
    void RotateWorld(Vec3 axis, float degrees);

    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    Vec3 TransformDirection(Vec3 localDirection) const { return Rotation() * localDirection; }
    Vec3 InverseTransformDirection(Vec3 worldDirection) const {
        return Rotation().Inverse() * worldDirection;
    }

    WorldObject& Owner() const { return owner; }

    // Grows (from one process-wide count) whenever this placement changes or the object moves
    // to another parent. The world placement can only have changed when the newest stamp of the
    // object and its ancestors, WorldStamp(), has grown; backends compare it to skip unmoved
    // objects.
    uint64_t LocalStamp() const { return stamp; }
    uint64_t WorldStamp() const;
    void Touch();

private:
    // A change of the local rotation or scale only: the object's own world position stays
    // (a spinning coin keeps its place).
    void TouchTurnOrScale();
    // Components watching this object or one below it hear of every change (WatchObject).
    void TellWatchers();
    const Transform* ParentTransform() const;

    WorldObject& owner;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
    uint64_t stamp = 0;
    // The stamp of the last change that can move the object's own world position: its local
    // position or its parent.
    uint64_t positionStamp = 0;
    // The world position and rotation as last computed, with the world stamp they were
    // computed at; NO_STAMP: not computed yet.
    static constexpr uint64_t NO_STAMP = UINT64_MAX;
    mutable Vec3 keptPosition;
    mutable uint64_t keptPositionStamp = NO_STAMP;
    mutable Quat keptRotation;
    mutable uint64_t keptRotationStamp = NO_STAMP;
};

} // namespace lantern
