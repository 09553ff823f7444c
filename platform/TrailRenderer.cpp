/*
 * Records a node's recent path in a ring buffer and draws it as a triangle strip-like band. Sample
 * drops expired points at the head and appends the node's position at the tail; Draw then walks
 * the ring from oldest to newest, building two vertices per point.
 */
#include "platform/TrailRenderer.h"

#include <algorithm>

#include "platform/backends/RenderDevice.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(TrailRenderer) {
    SALON_FIELD(sortingOrder);
    SALON_FIELD(time);
    SALON_FIELD(width);
    SALON_FIELD(minVertexDistance);
    SALON_FIELD(startColor);
    SALON_FIELD(endColor);
    SALON_FIELD(sprite);
}

void TrailRenderer::Awake() {
    World& w = World::Get();
    // Membership in trails lasts until OnDestroy, while drawables holds the trail only between
    // OnEnable and OnDisable.
    w.trails.push_back(this);
    drawIndex = w.NextDrawIndex();
}

void TrailRenderer::OnDestroy() {
    World& w = World::Get();
    std::erase(w.trails, this);
    std::erase(w.drawables, static_cast<WorldDrawable*>(this));
}

void TrailRenderer::OnEnable() {
    // Starting empty keeps the band from joining the place where the node was disabled to where it
    // reappears.
    Clear();
    World::Get().drawables.push_back(this);
}

void TrailRenderer::OnDisable() {
    std::erase(World::Get().drawables, static_cast<WorldDrawable*>(this));
}

void TrailRenderer::Clear() {
    _head = _count = 0;
}

Vector3 TrailRenderer::Point(int i) const {
    return _points[(_head + i) % kCapacity].position;
}

void TrailRenderer::Sample(double now) {
    // Drop points older than the trail's time.
    while (_count > 0 && now - _points[_head].time > time) {
        // Points lie in time order, so the loop can stop at the first one young enough.
        _head = (_head + 1) % kCapacity;
        --_count;
    }
    Vector3 p = Node().Position();
    if (_count > 0) {
        Vector3 last = _points[(_head + _count - 1) % kCapacity].position;
        // Expiry has already run, so the trail of a resting node still shrinks away.
        if (Vector3::Distance(last, p) < minVertexDistance) return;
    }
    // When full, the tail index wraps onto the head, so the oldest point must go first.
    if (_count == kCapacity) {
        _head = (_head + 1) % kCapacity;
        --_count;
    }
    _points[(_head + _count) % kCapacity] = {p, now};
    ++_count;
}

void TrailRenderer::Draw(RenderDevice& device, const CameraProjection& view) {
    RenderVertex v[kCapacity * 2];
    int idx[(kCapacity - 1) * 6];
    int count = _count;
    int vi = 0, ii = 0;
    for (int k = 0; k < count; ++k) {
        Vector3 p = Point(k);
        // Neighbours are clamped at both ends, where the direction comes from a single segment.
        Vector3 prev = Point(k > 0 ? k - 1 : 0);
        Vector3 next = Point(k < count - 1 ? k + 1 : count - 1);
        Vector2 dir = (next - prev).XY().Normalized();
        Vector2 nrm{-dir.y, dir.x};
        // Runs from 0 at the oldest point to 1 at the newest: with five points, k = 1 gives 0.25,
        // a quarter of the way from endColor to startColor.
        float f = count > 1 ? static_cast<float>(k) / static_cast<float>(count - 1) : 1.0f;
        Color col = Color::Lerp(endColor, startColor, f);
        Vector3 half = Vector3(nrm * (width * 0.5f));
        v[vi++] = {view.ToScreen(p + half), col, sprite ? sprite->Uv(f, 0) : Vector2{f, 0}};
        v[vi++] = {view.ToScreen(p - half), col, sprite ? sprite->Uv(f, 1) : Vector2{f, 1}};
        if (k > 0) {
            int base = (k - 1) * 2;
            // Two triangles join the previous vertex pair to this one; k = 1 gives 0, 1, 3 and 0,
            // 3, 2.
            int quad[6] = {base, base + 1, base + 3, base, base + 3, base + 2};
            for (int q : quad) idx[ii++] = q;
        }
    }
    device.DrawTriangles(sprite ? World::Get().SpriteTexture(*sprite) : kNoTexture, v, vi, idx, ii);
}

}  // namespace salon
