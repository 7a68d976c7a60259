#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lantern {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vec2 {
    float x = 0;
    float y = 0;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    float LengthSquared() const { return x * x + y * y + z * z; }
    // The unit vector along this one; the zero vector stays zero.
    Vec3 Normalized() const;

    static Vec3 Zero() { return {0, 0, 0}; }
    static Vec3 One() { return {1, 1, 1}; }
    static Vec3 Up() { return {0, 1, 0}; }
    static Vec3 Right() { return {1, 0, 0}; }
    static Vec3 Forward() { return {0, 0, 1}; }
};

// The small operations are defined here so that every caller inlines them: the simulation
// calls them millions of times a match.
inline Vec3 Vec3::Normalized() const {
    float length = Length();
    if (length < 1e-12f) {
        return Vec3::Zero();
    }
    return *this / length;
}

inline float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

inline Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Exactly `a` at t = 0 and exactly `b` at t = 1 (unlike a + (b - a) * t), so a tween ends
// on its end value.
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a * (1 - t) + b * t;
}

bool NearlyEqual(Vec3 a, Vec3 b, float tolerance = 1e-4f);

// A rotation. Forward is +Z, up is +Y, right is +X; a positive angle about +Y turns
// forward towards right.
struct Quat {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    Quat operator*(Quat o) const;
    Vec3 operator*(Vec3 v) const;
    bool operator==(const Quat&) const = default;

    Quat Inverse() const;
    Quat Normalized() const;
    // Euler angles in degrees, applied Z first, then X, then Y.
    Vec3 EulerDegrees() const;

    static Quat Identity() { return {0, 0, 0, 1}; }
    // [Units: degrees] angle about the given axis (any length but zero).
    static Quat AngleAxis(float degrees, Vec3 axis);
    // [Units: degrees] rotation about Z, then X, then Y.
    static Quat Euler(Vec3 degrees);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
};

inline Quat Quat::operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

inline Quat Quat::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n < 1e-20f) {
        return Identity();
    }
    return {x / n, y / n, z / n, w / n};
}

inline float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// [Units: degrees] the angle between two rotations, 0 to 180.
float AngleBetween(Quat a, Quat b);
Quat Slerp(Quat a, Quat b, float t);

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Blue() { return {0, 0, 1, 1}; }
    static Color Green() { return {0, 1, 0, 1}; }
    static Color Red() { return {1, 0, 0, 1}; }
};

inline float Clamp(float value, float low, float high) {
    return std::max(low, std::min(high, value));
}

inline float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}

// Exact at both ends, like Lerp.
inline float LerpFloat(float a, float b, float t) {
    return a * (1 - t) + b * t;
}

} // namespace lantern
