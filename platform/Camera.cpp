/*
 * Converts between world units and screen pixels for an orthographic view. PixelRect works out the
 * viewport and its scale from the current screen size on each call, and the conversions and view
 * bounds all build on it, so they agree with each other. A camera is in the world's list only
 * while enabled.
 */
#include "platform/Camera.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(Camera) {
    SALON_FIELD(orthographicSize);
    SALON_FIELD(depth);
    SALON_FIELD(nearClipPlane);
    SALON_FIELD(clearFlags);
    SALON_FIELD(backgroundColor);
    SALON_FIELD(viewportPosition);
    SALON_FIELD(viewportSize);
    SALON_FIELD(viewWidth);
    SALON_FIELD(viewportAlign);
}

void Camera::OnEnable() {
    World::Get().cameras.push_back(this);
}
void Camera::OnDisable() {
    std::erase(World::Get().cameras, this);
}

Camera* Camera::Main() {
    return World::Get().MainCamera();
}

Camera::ScreenRect Camera::PixelRect() const {
    World& w = World::Get();
    const float sw = static_cast<float>(w.screenWidth), sh = static_cast<float>(w.screenHeight);
    ScreenRect r;
    r.x = viewportPosition.x * sw;
    r.y = viewportPosition.y * sh;
    r.w = viewportSize.x * sw;
    r.h = viewportSize.y * sh;
    // Half height 5 on 1080 pixels gives 10 / 1080, about 0.00926 units per pixel. An empty
    // viewport gets 1, which avoids dividing by zero.
    r.unitsPerPixel = r.h > 0 ? 2.0f * orthographicSize / r.h : 1.0f;
    if (viewWidth > 0 && r.w > 0) {
        // At that scale a viewWidth of 4 needs 432 pixels.
        float needed = viewWidth / r.unitsPerPixel;
        if (needed > r.w) {
            // The strip drawn smaller, still 2 * orthographicSize tall and centred in the
            // rectangle: what lies above and below it belongs to the world beside the strip
            // (the shelf under the side buttons), which a 16:9 screen does not show either.
            r.unitsPerPixel = viewWidth / r.w;
            needed = r.w;
            // With only 384 pixels for those 4 units the scale becomes 4 / 384, the height 960,
            // and the strip starts 60 pixels higher.
            const float tall = 2.0f * orthographicSize / r.unitsPerPixel;
            r.y += (r.h - tall) * 0.5f;
            r.h = tall;
        }
        // Shares out the spare width; after the shrinking above there is none, so x stays.
        r.x += (r.w - needed) * std::clamp(viewportAlign, 0.0f, 1.0f);
        r.w = needed;
    }
    return r;
}

float Camera::UnitsPerPixel() const {
    return PixelRect().unitsPerPixel;
}

// The viewport's centre shows the camera's position. Rotation and scale of its object play no
// part.
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    ScreenRect r = PixelRect();
    Vector3 c = Node().Position();
    return {c.x + (s.x - r.x - r.w * 0.5f) * r.unitsPerPixel,
            c.y + (s.y - r.y - r.h * 0.5f) * r.unitsPerPixel, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    ScreenRect r = PixelRect();
    Vector3 c = Node().Position();
    return {r.x + r.w * 0.5f + (p.x - c.x) / r.unitsPerPixel,
            r.y + r.h * 0.5f + (p.y - c.y) / r.unitsPerPixel, 0};
}

// With a positive viewWidth the width comes out as exactly that, shrunk or not.
void Camera::ViewBounds(Vector2* min, Vector2* max) const {
    ScreenRect r = PixelRect();
    float halfW = r.w * 0.5f * r.unitsPerPixel, halfH = r.h * 0.5f * r.unitsPerPixel;
    Vector3 c = Node().Position();
    *min = {c.x - halfW, c.y - halfH};
    *max = {c.x + halfW, c.y + halfH};
}

}  // namespace salon
