/*
 * Turns an object's path into the screen point where a tap would meet it, by way of the cameras
 * that show it, and keeps the registered lookup for named buttons.
 */
#include "platform/Automation.h"

#include "platform/Collider2D.h"
#include "platform/Scene.h"
#include "platform/runtime/Internal.h"
#include "platform/runtime/World.h"

namespace salon {

namespace {
// Constant-initialised, so a resolver registered during another file's static initialisation is
// not overwritten afterwards.
automation::PressResolver g_pressResolver = nullptr;
}  // namespace

automation::PressResolver PressResolverInUse() {
    return g_pressResolver;
}

namespace automation {

void SetPressResolver(PressResolver resolver) {
    g_pressResolver = resolver;
}

bool ScreenPointOfObject(std::string_view path, Vector2* screen) {
    World& w = World::Get();
    GameObject* o = scenes::FindObject(path);
    if (!o) return false;
    Vector3 center = o->Node().Position();
    // The offset is in local space, so the object's rotation and scale move the centre too.
    if (auto* box = o->GetComponent<BoxCollider2D>())
        center = o->Node().TransformPoint({box->offset.x, box->offset.y, 0});
    // The topmost camera whose view holds the point draws it.
    Camera* best = nullptr;
    for (Camera* c : w.cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        Vector2 mn, mx;
        c->ViewBounds(&mn, &mx);
        if (center.x < mn.x || center.x > mx.x || center.y < mn.y || center.y > mx.y) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    // On either failure the caller's point is left as it was.
    if (!best) return false;
    Vector3 s = best->WorldToScreenPoint(center);
    *screen = {s.x, s.y};
    return true;
}

}  // namespace automation

}  // namespace salon
