/*
 * Keeps the physics backend's shapes in step with the scene's colliders. Awake takes a slot, which
 * names the shape in every later call, so it has to come before the other hooks. PushShape turns
 * local geometry into world space and sends it only when something has changed or the caller
 * forces it. Disabling switches the shape off but keeps its slot until OnDestroy.
 */
#include "platform/Collider2D.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(Collider2D) {}

void Collider2D::Awake() {
    World& w = World::Get();
    _slot = w.AddCollider(this);
    // Components are all in place by Awake, and none is added later.
    _listening = false;
    // One component with a trigger hook is enough to make all colliders of the object listen.
    for (const auto& c : Owner().Components())
        if (c->Type().hooks & kHookTrigger) _listening = true;
    w.Physics().SetListening(_slot, _listening);
}

std::vector<uint32_t> Collider2D::TouchingObjectIds() const {
    std::vector<uint32_t> ids = _touchingIds;
    World* w = World::TryGet();
    // Only a pair of quiet colliders goes unreported, so a listening one already has its full
    // list.
    if (_listening || !w) return ids;
    std::vector<physics::ShapeId> quiet;
    w->Physics().QueryQuietOverlaps(_slot, quiet);
    for (physics::ShapeId s : quiet)
        if (Collider2D* c = w->ColliderAt(s)) ids.push_back(c->Owner().Id());
    return ids;
}

void Collider2D::OnEnable() {
    // Forced, because an object that has not moved since it was hidden would pass the change test
    // and its shape would stay switched off.
    PushShape(true);
}

void Collider2D::OnDisable() {
    World& w = World::Get();
    // The engine forgets the shape's overlaps at once; the next step reports their end.
    w.Physics().SetEnabled(_slot, false);
}

void Collider2D::OnDestroy() {
    World::Get().RemoveCollider(this);
}

// ---------------------------------------------------------------------------------------------

SALON_REFLECT(BoxCollider2D) {
    SALON_FIELD(size);
    SALON_FIELD(offset);
}

void BoxCollider2D::PushShape(bool force) {
    if (!IsActiveAndEnabled()) return;
    const Transform& t = Node();
    uint32_t version = t.WorldVersion();
    if (!force && version == _pushedVersion && size == _pushedSize && offset == _pushedOffset)
        return;
    _pushedVersion = version;
    _pushedSize = size;
    _pushedOffset = offset;
    const Affine& m = t.WorldMatrix();
    Vector3 center = m.Point({offset.x, offset.y, 0});
    Vector3 ax = m.Direction({1, 0, 0});
    Vector3 ay = m.Direction({0, 1, 0});
    // The lengths of the transformed axes are the world scale: a box 2 wide under scale 3 gets
    // half width 2 * 0.5 * 3 = 3.
    float sx = std::sqrt(ax.x * ax.x + ax.y * ax.y), sy = std::sqrt(ay.x * ay.x + ay.y * ay.y);
    float angle = std::atan2(ax.y, ax.x);
    // An x axis scaled to nothing has no direction, so the angle comes from the y axis turned back
    // a quarter turn.
    if (sx < 1e-9f) angle = std::atan2(-ay.x, ay.y);
    auto& phys = World::Get().Physics();
    // Half sizes must not be negative, so a negative size counts like its positive twin.
    phys.SetBox(_slot, center.XY(), angle,
                {std::fabs(size.x) * 0.5f * sx, std::fabs(size.y) * 0.5f * sy});
    phys.SetEnabled(_slot, true);
}

bool BoxCollider2D::ContainsWorldPoint(Vector2 world) const {
    const Affine& m = Node().WorldMatrix();
    // Solve in the view plane: world = m * (local) for local in the box.
    float a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
    float det = a * d - b * c;
    // A box flattened to a line or point has no inverse transform and contains nothing.
    if (std::fabs(det) < 1e-12f) return false;
    float dx = world.x - m.t.x, dy = world.y - m.t.y;
    // Inverts the 2x2 part by its determinant. With scale 2 and the object at x 10, world x 11
    // gives 2 * 1 / 4 = 0.5, which is on the edge of a box of size 1 and counts as inside.
    float lx = (d * dx - b * dy) / det, ly = (-c * dx + a * dy) / det;
    lx -= offset.x;
    ly -= offset.y;
    return std::fabs(lx) <= std::fabs(size.x) * 0.5f && std::fabs(ly) <= std::fabs(size.y) * 0.5f;
}

// ---------------------------------------------------------------------------------------------

SALON_REFLECT(EdgeCollider2D) {
    t.template Field<&Self::_points>("points");
}

// Only stores the points; the backend sees them at the next PushShape, which the flag keeps from
// being skipped.
void EdgeCollider2D::SetPoints(const Vector2* points, size_t count) {
    _points.assign(points, points + count);
    _shapeChanged = true;
}

// Uses no slot, so it works before Awake has run.
void EdgeCollider2D::Reserve(size_t points, size_t touching) {
    _points.reserve(points);
    _worldScratch.reserve(points);
    _touchingIds.reserve(touching);
    World::Get().Physics().ReserveChain(points);
}

void EdgeCollider2D::PushShape(bool force) {
    if (!IsActiveAndEnabled()) return;
    const Transform& t = Node();
    uint32_t version = t.WorldVersion();
    if (!force && !_shapeChanged && version == _pushedVersion) return;
    _pushedVersion = version;
    _shapeChanged = false;
    const Affine& m = t.WorldMatrix();
    // Clearing keeps the capacity, so later pushes of no more points allocate nothing.
    _worldScratch.clear();
    for (Vector2 p : _points) _worldScratch.push_back(m.Point({p.x, p.y, 0}).XY());
    auto& phys = World::Get().Physics();
    phys.SetChain(_slot, _worldScratch);
    phys.SetEnabled(_slot, true);
}

namespace physics2d {
Collider2D* PointQuery(Vector2 world) {
    return World::Get().PointQuery(world);
}
}  // namespace physics2d

}  // namespace salon
