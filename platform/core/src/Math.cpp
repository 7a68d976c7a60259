#include "core/Math.h"

#include <algorithm>

namespace lantern {

bool NearlyEqual(Vec3 a, Vec3 b, float tolerance) {
    return Distance(a, b) <= tolerance;
}

Quat Quat::Inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n < 1e-20f) {
        return Identity();
    }
    // Dividing by the squared length makes this a true inverse for other lengths too: w = 2 alone
    // gives n = 4 and w = 0.5.
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    // A unit axis (Euler angles use the three) normalises to itself exactly.
    Vec3 unit = axis.LengthSquared() == 1.0f ? axis : axis.Normalized();
    float half = degrees * DEG_TO_RAD * 0.5f;
    // A zero angle is common (Euler angles turning about one axis); its sine is the zero itself
    // and its cosine is one, so the sine and cosine calls are skipped with the same result.
    float s = half == 0 ? half : std::sin(half);
    float c = half == 0 ? 1.0f : std::cos(half);
    return Quat{unit.x * s, unit.y * s, unit.z * s, c}.Normalized();
}

// Read from the right: the turn about Forward comes first, then Right, then Up. EulerDegrees
// relies on this order, so the two must change together.
Quat Quat::Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
           AngleAxis(degrees.z, Vec3::Forward());
}

Vec3 Quat::EulerDegrees() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quat q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = Clamp(sinX, -1.0f, 1.0f);
    float ex = std::asin(sinX);
    float ey;
    float ez;
    if (std::fabs(sinX) > 0.9999f) {
        // Gimbal lock: put all of the remaining turn on Y.
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0;
    } else {
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    auto wrap = [](float radians) {
        float d = radians * RAD_TO_DEG;
        // Negative angles gain a full turn, so -90 comes back as 270.
        return d < 0 ? d + 360.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.LengthSquared() < 1e-12f) {
        return Identity();
    }
    Vec3 r = Cross(up, f).Normalized();
    if (r.LengthSquared() < 1e-12f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = Cross(Vec3::Forward(), f).Normalized();
        // Reached when `forward` lies along both `up` and Vec3::Forward(), so neither cross
        // product gives a direction.
        if (r.LengthSquared() < 1e-12f) {
            r = Vec3::Right();
        }
    }
    Vec3 u = Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a term kept well away from zero by the choice of case. The identity
    // has trace 3, so s = 4 and w = 1; a half turn about Y has trace -1 and m11 largest, so s = 4
    // and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

float AngleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign is dropped; the cap keeps rounding from taking
    // acos out of its range.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * RAD_TO_DEG;
}

Quat Slerp(Quat a, Quat b, float t) {
    float d = Dot(a, b);
    // Negating `b` keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) nears zero, so a normalized linear blend replaces the
    // division.
    if (d > 0.9995f) {
        Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.Normalized();
    }
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quat{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .Normalized();
}

} // namespace lantern
