// 2D trigger colliders. Every collider is a trigger: it reports overlaps, it never pushes.
// Overlaps are found by the physics backend's broad phase once per fixed physics step; begin,
// continue and end are delivered after the step to the components of both objects (see
// Component's trigger hooks). Switching a collider off, or hiding its object, ends its overlaps.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace salon {

class Collider2D : public Component {
    SALON_COMPONENT(Collider2D, Component)
public:
    // Room for the usual few overlaps is made when the scene loads, so that neither a first touch
    // nor the first showing of a pooled object (its Awake) allocates during play.
    Collider2D() { _touchingIds.reserve(8); }

    // Objects whose colliders overlap this one after the last physics step (for the state dump
    // and tests): first those whose overlaps are delivered, then quiet ones (below), each group
    // in collider order. Asks the physics backend for the quiet ones: not for every frame.
    std::vector<uint32_t> TouchingObjectIds() const;
    // Whether the object has a component with a trigger hook. Two quiet colliders never trigger
    // each other (nothing would be told), so the physics backend does not pair them at all.
    bool Listening() const { return _listening; }
    uint32_t Slot() const { return _slot; }

    // Runtime-internal.
    virtual void PushShape(bool force) = 0;
    std::vector<uint32_t> _touchingIds;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    uint32_t _slot = 0;
    uint32_t _pushedVersion = 0;
    bool _listening = true;
};

class BoxCollider2D : public Collider2D {
    SALON_COMPONENT(BoxCollider2D, Collider2D)
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};

    // Whether a world point lies inside the box (its full world transform applied).
    bool ContainsWorldPoint(Vector2 world) const;

    void PushShape(bool force) override;

private:
    Vector2 _pushedSize{-1, -1};
    Vector2 _pushedOffset;
};

// A polyline trigger. Its points are in the object's local space (the stroke tools keep their
// object at the world origin, so their points are world points).
class EdgeCollider2D : public Collider2D {
    SALON_COMPONENT(EdgeCollider2D, Collider2D)
public:
    const std::vector<Vector2>& Points() const { return _points; }
    // Replaces the point list; the vector's capacity is reused.
    void SetPoints(const Vector2* points, size_t count);
    template <class Container>
    void SetPoints(const Container& c) {
        SetPoints(c.data(), c.size());
    }

    // Makes room now for up to `points` points and `touching` overlapping objects (here and in
    // the physics world), so that a trail that first runs in play allocates nothing. Call it while
    // the scene loads (in Resolve): an object's Awake may come only during play.
    void Reserve(size_t points, size_t touching);

    void PushShape(bool force) override;

private:
    std::vector<Vector2> _points;
    std::vector<Vector2> _worldScratch;
    bool _shapeChanged = true;
};

namespace physics2d {
// The collider under a world point (a zero-length ray cast): the enabled box collider of an
// active object containing the point; among several, the one whose object draws in front
// (highest sorting order of its sprite renderer, then the later one in scene order). Null if none.
Collider2D* PointQuery(Vector2 world);
}  // namespace physics2d

}  // namespace salon
