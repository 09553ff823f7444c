// Picking: the collider a press lands on (the frontmost, through the topmost camera that shows
// the point), the main camera, and the way back, from a button to the screen point a finger
// would tap (QA scripts' press and click).
#include <cstdint>
#include <string>

#include "platform/Automation.h"
#include "platform/Runtime.h"
#include "platform/runtime/Internal.h"
#include "platform/runtime/World.h"

namespace salon {

Camera* World::MainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : cameras)
        if (c->Owner().CompareTag("MainCamera") && c->IsActiveAndEnabled()) {
            if (!best || c->depth < best->depth) best = c;
        }
    if (!best)
        for (Camera* c : cameras)
            if (c->IsActiveAndEnabled() && (!best || c->depth < best->depth)) best = c;
    return best;
}

int32_t World::DrawOrderOf(const GameObject& o, bool* hasSprite) {
    // What the finger sees of an object is its own sprite and those of its shown children (a
    // button's picture is often a child of the object that carries the collider).
    int32_t best = INT32_MIN;
    *hasSprite = false;
    if (auto* r = o.GetComponent<SpriteRenderer>()) {
        *hasSprite = true;
        best = r->sortingOrder;
    }
    for (const Transform* c : o.Node().Children()) {
        const GameObject& child = c->Owner();
        if (!child.ActiveSelf()) continue;
        bool has = false;
        int32_t order = DrawOrderOf(child, &has);
        if (has && (!*hasSprite || order > best)) best = order;
        *hasSprite = *hasSprite || has;
    }
    return best;
}

Collider2D* World::PointQuery(Vector2 world) {
    Collider2D* best = nullptr;
    int32_t bestOrder = INT32_MIN;
    uint32_t bestIndex = 0;
    for (Collider2D* c : _colliders) {
        auto* box = dynamic_cast<BoxCollider2D*>(c);
        if (!box || !box->IsActiveAndEnabled() || !box->ContainsWorldPoint(world)) continue;
        bool has;
        int32_t order = DrawOrderOf(box->Owner(), &has);
        uint32_t index = box->_index;
        if (!best || order > bestOrder || (order == bestOrder && index > bestIndex)) {
            best = box;
            bestOrder = order;
            bestIndex = index;
        }
    }
    return best;
}

Collider2D* World::PressTarget(Vector2 screen) {
    // Topmost camera first: a camera drawn later covers the ones below it.
    Camera* order[64];
    size_t n = 0;
    for (Camera* c : cameras)
        if (c->IsActiveAndEnabled() && n < 64) order[n++] = c;
    SortCamerasByDepth(order, n, /*descending=*/true);
    for (size_t i = 0; i < n; ++i) {
        Camera* cam = order[i];
        if (!cam->PixelRect().Contains(screen)) continue;
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (Collider2D* hit = PointQuery(w.XY())) return hit;
    }
    return nullptr;
}

namespace runtime {

bool ScreenPointForButton(bool sprite, std::string_view name, Vector2* screen, std::string* error) {
    World& w = World::Get();
    if (sprite) {
        automation::PressResolver resolve = PressResolverInUse();
        if (!resolve) {
            *error = "press: this build has no sprite buttons";
            return false;
        }
        return resolve(name, screen, error);
    }
    GameObject* target = nullptr;
    w.ForEachObject([&](GameObject& o) {
        if (o.Name() == name &&
            (!target || (!target->ActiveInHierarchy() && o.ActiveInHierarchy())))
            target = &o;
    });
    if (!target || !target->ActiveInHierarchy()) {
        *error = "click: no shown object named " + std::string(name);
        return false;
    }
    for (auto resolver : w.screenPointResolvers)
        if (resolver(*target, screen)) return true;
    if (automation::ScreenPointOfObject(target->Path(), screen)) return true;
    *error = "click: object " + std::string(name) + " is not on screen";
    return false;
}

void AddScreenPointResolver(ScreenPointResolver resolver) {
    World::Get().screenPointResolvers.push_back(resolver);
}

}  // namespace runtime

}  // namespace salon
