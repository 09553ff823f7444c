/*
 * Implements the longer vector, quaternion and colour operations as functions of their arguments,
 * with no shared state. The normalisers and Inverse return zero or the identity when the length is
 * too small to divide by, and the interpolations clamp t before using it. Rotations are stored as
 * half angles, which FromZ builds and AngleZ doubles back.
 */
#include "platform/Math.h"

namespace salon {

Vector2 Vector2::Normalized() const {
    float len = Length();
    if (len < 1e-5f) return {};
    return {x / len, y / len};
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector3 Vector3::Normalized() const {
    float len = Length();
    if (len < 1e-5f) return {};
    return {x / len, y / len, z / len};
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = mathf::Clamp01(t);
    float la = a.Length(), lb = b.Length();
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    // Rounding can push the dot product of unit vectors just past 1, where acos gives NaN.
    float dot = mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot);
    float len = la + (lb - la) * t;
    // Nearly parallel vectors would make sin(theta), the divisor below, almost 0.
    if (theta < 1e-4f) return Lerp(a, b, t);
    Vector3 dir;
    if (kPi - theta < 1e-4f) {
        // Opposite directions: any perpendicular axis is as good; keep it in the view plane.
        Vector3 axis = std::fabs(na.z) < 0.9f ? Vector3{0, 0, 1} : Vector3{1, 0, 0};
        // Halfway from (1,0,0) to (-1,0,0) this gives (0,1,0).
        Vector3 perp = Cross(axis, na).Normalized();
        float ang = theta * t;
        dir = na * std::cos(ang) + perp * std::sin(ang);
    } else {
        float s = std::sin(theta);
        // These weights keep dir at unit length; at 90 degrees and t 0.5 both are about 0.707.
        dir = na * (std::sin((1 - t) * theta) / s) + nb * (std::sin(t * theta) / s);
    }
    return dir * len;
}

Quaternion Quaternion::FromZ(float degrees) {
    float half = degrees * kDeg2Rad * 0.5f;
    return {0, 0, std::sin(half), std::cos(half)};
}

float Quaternion::AngleZ() const {
    Quaternion q = Normalized();
    // Twist about z.
    return 2.0f * std::atan2(q.z, q.w) * kRad2Deg;
}

Quaternion Quaternion::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-8f) return Identity();
    return {x / len, y / len, z / len, w / len};
}

Quaternion Quaternion::Inverse() const {
    float n = x * x + y * y + z * z + w * w;
    if (n < 1e-12f) return Identity();
    // The conjugate over the squared length, so it also inverts a quaternion that is not of unit
    // length.
    return {-x / n, -y / n, -z / n, w / n};
}

// The product applies o first, then this rotation.
Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    Quaternion q = Normalized();
    Vector3 u{q.x, q.y, q.z};
    // A shorter form of q * v * conjugate(q), valid only for unit q. A quarter turn takes (1,0,0)
    // to (0,1,0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = mathf::Clamp01(t);
    float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation, so b is negated when that brings it nearer to a.
    float s = dot < 0 ? -1.0f : 1.0f;
    Quaternion r{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
                 a.w + (s * b.w - a.w) * t};
    return r.Normalized();
}

Color Color::Lerp(Color a, Color b, float t) {
    t = mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace salon
