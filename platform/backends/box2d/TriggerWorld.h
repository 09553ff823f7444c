// The trigger engine behind the runtime's 2D colliders: every shape is made of sensors on dynamic
// bodies of its own (gravity 0, no sleeping; a chain has one per edge), so Box2D's broad phase
// finds the overlaps and the runtime never pairs shapes itself. Shapes are identified by small
// integer ids that the caller chooses (the runtime's collider slots); ids must be below the
// capacity given at construction.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace salon::physics {

using ShapeId = uint32_t;

// A touching pair, always with a < b.
struct ShapePair {
    ShapeId a = 0, b = 0;
    bool operator==(const ShapePair&) const = default;
    bool operator<(const ShapePair& o) const { return a != o.a ? a < o.a : b < o.b; }
};

class TriggerWorld {
public:
    explicit TriggerWorld(uint32_t capacity);
    ~TriggerWorld();
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    // A box: centre and rotation in world space, half extents along its own axes. Creating a box
    // with an id that exists replaces that shape. Calling SetBox again with unchanged values costs
    // nothing; a changed pose moves the body, a changed size rebuilds the fixture.
    void SetBox(ShapeId id, Vector2 center, float angleRadians, Vector2 halfExtents);
    // A polyline (open chain) in world coordinates. Points closer than 0.005 to the previous kept
    // point are merged for the physics shape only; fewer than 2 distinct points leave the shape
    // without a fixture (it touches nothing) but it still exists.
    void SetChain(ShapeId id, std::span<const Vector2> worldPoints);
    // Makes room now for a chain of up to `points` points that a shape will get later, so that
    // neither its first SetChain nor the steps after allocate (room for up to 16 such chains is
    // kept; a shape whose id had a chain before keeps that chain's room).
    void ReserveChain(size_t points);
    // A disabled shape touches nothing.
    void SetEnabled(ShapeId id, bool enabled);
    // A quiet shape never pairs with another quiet shape, only with listening ones (the default):
    // two colliders whose objects have nothing that reacts to an overlap (strand and strand,
    // bubble and bubble) cost the broad phase nothing. May be set before the shape exists; it
    // stays until the shape is removed.
    void SetListening(ShapeId id, bool listening);
    void Remove(ShapeId id);
    bool Exists(ShapeId id) const;

    // Advances the contact state by one step (nothing depends on `dt`: shapes have no motion).
    void Step(float dt);

    // Pairs that touch after the last Step, sorted ascending, each pair once (a chain's many edge
    // contacts with one box count as one pair). Disabled or removed shapes never appear, even
    // before the next Step. The vector's capacity is reused: no allocation in steady state.
    const std::vector<ShapePair>& Touching() const;

    // Ids of enabled boxes containing the point (chains never contain a point), appended to
    // `out` (which is cleared first), in ascending id order. Works before any Step.
    void QueryPoint(Vector2 point, std::vector<ShapeId>& out) const;

    // Ids of the enabled quiet shapes that overlap the quiet shape `id` (the pairs the filter
    // keeps out of Touching(); nothing for a listening shape), appended to `out` (cleared first)
    // in ascending order without repeats. Walks the broad phase: for occasional reports such as
    // the state dump, not for every step.
    void QueryQuietOverlaps(ShapeId id, std::vector<ShapeId>& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace salon::physics
