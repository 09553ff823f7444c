// Value types of the runtime: 2D and 3D vectors, quaternion, RGBA colour, and the small helpers
// the game uses. All components are 32-bit floats; positive y is up, z is depth (the view axis).
#pragma once

#include <cmath>
#include <cstdint>

namespace salon {

constexpr float kPi = 3.14159265358979f;
constexpr float kRad2Deg = 57.29578f;
constexpr float kDeg2Rad = kPi / 180.0f;

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Vector2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // A zero vector stays zero.
    Vector2 Normalized() const;
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Linear interpolation with t clamped to 0..1.
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
};

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit on purpose

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero vector (or one too short to normalise) stays zero.
    Vector3 Normalized() const;
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Linear interpolation with t clamped to 0..1.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // Spherical interpolation with t clamped to 0..1: direction turns along the arc, length is
    // interpolated linearly (vectors of very different or zero length blend linearly).
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
};

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Quaternion&) const = default;

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Rotation by `degrees` about the view axis (z).
    static Quaternion FromZ(float degrees);
    // The rotation of `q` about the view axis, in degrees (-180..180].
    float AngleZ() const;
    Quaternion Normalized() const;
    Quaternion Inverse() const;
    Quaternion operator*(Quaternion o) const;
    Vector3 Rotate(Vector3 v) const;
    // Normalised linear interpolation with t clamped to 0..1 (takes the short way round).
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static Color Lerp(Color a, Color b, float t);
};

namespace mathf {
inline float Clamp01(float t) {
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
// atan2 in degrees.
inline float Atan2Deg(float y, float x) {
    return std::atan2(y, x) * kRad2Deg;
}
// Signed distance of `point` from the plane through `planePoint` with unit `normal`.
inline float PlaneDistance(Vector3 normal, Vector3 planePoint, Vector3 point) {
    return Vector3::Dot(normal, point - planePoint);
}
// Truncation toward zero, as the draw-order rules need.
inline int32_t Trunc(float v) {
    return static_cast<int32_t>(v);
}
}  // namespace mathf

}  // namespace salon
