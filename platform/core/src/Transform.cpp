#include "core/Transform.h"

#include "core/WorldObject.h"

#include <algorithm>

namespace lantern {

namespace {

// Stamps come from one count, so a stamp taken later is always larger, whichever object it
// belongs to. Main thread only, like every transform.
uint64_t lastStamp = 0;

} // namespace

void Transform::Touch() {
    stamp = ++lastStamp;
    positionStamp = stamp;
    TellWatchers();
}

void Transform::TouchTurnOrScale() {
    stamp = ++lastStamp;
    TellWatchers();
}

void Transform::TellWatchers() {
    if (owner.watchersBelow > 0) {
        owner.TellWatchersMoved();
    }
}

// Takes the newest stamp along the parent chain, so moving a parent shows up in its children
// without touching them: own stamp 5 and parent stamp 9 give 9.
uint64_t Transform::WorldStamp() const {
    uint64_t newest = stamp;
    for (const Transform* walk = ParentTransform(); walk != nullptr; walk = walk->ParentTransform()) {
        newest = newest > walk->stamp ? newest : walk->stamp;
    }
    return newest;
}

const Transform* Transform::ParentTransform() const {
    WorldObject* parent = owner.Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    if (parent == nullptr) {
        return localPosition;
    }
    // Only the local position and the chain above decide it, not this object's own turn.
    const uint64_t now = std::max(positionStamp, parent->WorldStamp());
    if (keptPositionStamp != now) {
        keptPosition = parent->TransformPoint(localPosition);
        keptPositionStamp = now;
    }
    return keptPosition;
}

Quat Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    if (parent == nullptr) {
        return localRotation;
    }
    const uint64_t now = WorldStamp();
    if (keptRotationStamp != now) {
        keptRotation = (parent->Rotation() * localRotation).Normalized();
        keptRotationStamp = now;
    }
    return keptRotation;
}

Vec3 Transform::WorldScale() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? Scale(parent->WorldScale(), localScale) : localScale;
}

void Transform::SetPosition(Vec3 worldPosition) {
    const Transform* parent = ParentTransform();
    localPosition = parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    Touch();
}

void Transform::SetRotation(Quat worldRotation) {
    const Transform* parent = ParentTransform();
    Quat local = parent != nullptr ? parent->Rotation().Inverse() * worldRotation : worldRotation;
    localRotation = local.Normalized();
    TouchTurnOrScale();
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 direction = target - Position();
    // A target at the object's own position gives no direction, so the rotation stays as it is.
    if (direction.LengthSquared() < 1e-12f) {
        return;
    }
    SetRotation(Quat::LookRotation(direction, up));
}

void Transform::RotateLocal(Vec3 axis, float degrees) {
    localRotation = (localRotation * Quat::AngleAxis(degrees, axis)).Normalized();
    TouchTurnOrScale();
}

void Transform::RotateWorld(Vec3 axis, float degrees) {
    // Multiplying on the left turns about a world axis; RotateLocal multiplies on the right to
    // turn about the object's own.
    SetRotation(Quat::AngleAxis(degrees, axis) * Rotation());
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
    Vec3 inParent = localRotation * Scale(localScale, localPoint) + localPosition;
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, starting from the topmost parent.
Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
    const Transform* parent = ParentTransform();
    Vec3 inParent = parent != nullptr ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    Vec3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    // An axis scaled to zero cannot be undone, so its coordinate becomes 0.
    auto safeDivide = [](float value, float by) { return by != 0 ? value / by : 0.0f; };
    return {safeDivide(unrotated.x, localScale.x), safeDivide(unrotated.y, localScale.y),
            safeDivide(unrotated.z, localScale.z)};
}

} // namespace lantern
