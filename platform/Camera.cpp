#include "platform/Camera.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/World.h"

namespace salon {

SALON_REFLECT(Camera) {
    SALON_FIELD(orthographicSize);
    SALON_FIELD(depth);
    SALON_FIELD(nearClipPlane);
    SALON_FIELD(clearFlags);
    SALON_FIELD(backgroundColor);
    SALON_FIELD(viewportPosition);
    SALON_FIELD(viewportSize);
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

float Camera::UnitsPerPixel() const {
    float vh = viewportSize.y * static_cast<float>(World::Get().screenHeight);
    return vh > 0 ? 2.0f * orthographicSize / vh : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    World& w = World::Get();
    float vx = viewportPosition.x * w.screenWidth, vy = viewportPosition.y * w.screenHeight;
    float vw = viewportSize.x * w.screenWidth, vh = viewportSize.y * w.screenHeight;
    float upp = UnitsPerPixel();
    Vector3 c = Node().Position();
    return {c.x + (s.x - vx - vw * 0.5f) * upp, c.y + (s.y - vy - vh * 0.5f) * upp, 0};
}

Vector3 Camera::WorldToScreenPoint(Vector3 p) const {
    World& w = World::Get();
    float vx = viewportPosition.x * w.screenWidth, vy = viewportPosition.y * w.screenHeight;
    float vw = viewportSize.x * w.screenWidth, vh = viewportSize.y * w.screenHeight;
    float upp = UnitsPerPixel();
    Vector3 c = Node().Position();
    return {vx + vw * 0.5f + (p.x - c.x) / upp, vy + vh * 0.5f + (p.y - c.y) / upp, 0};
}

void Camera::ViewBounds(Vector2* min, Vector2* max) const {
    World& w = World::Get();
    float upp = UnitsPerPixel();
    float halfW = viewportSize.x * w.screenWidth * 0.5f * upp;
    float halfH = orthographicSize;
    Vector3 c = Node().Position();
    *min = {c.x - halfW, c.y - halfH};
    *max = {c.x + halfW, c.y + halfH};
}

}  // namespace salon
