#include "platform/backends/box2d/TriggerWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace salon::physics {

namespace {

// Boxes thinner than this are widened to it. A box that flattens through zero (a flip tween, a
// scale-in from nothing) keeps its overlaps instead of dropping and regaining them at that
// instant, and Box2D never sees a polygon without area. 0.0025 is far below anything visible.
constexpr float kMinHalfExtent = 0.5f * b2_linearSlop;
// Trail points closer than this to the previous kept point are merged for the physics shape.
constexpr float kMergeDistance = 0.005f;
constexpr float kMergeDistanceSq = kMergeDistance * kMergeDistance;
// Half size of the box handed to the broad phase around a queried point.
constexpr float kQueryHalfSize = 0.001f;
// Touching pairs the step's list has room for from the start (a stroke over a head of hair makes
// a few hundred, one per edge and strand before duplicates go).
constexpr size_t kTouchingRoom = 1024;
// Chains that ReserveChain keeps room for.
constexpr size_t kSpareChains = 16;
// Collision filter: a quiet shape's mask leaves out the quiet category, so two quiet shapes are
// never made a contact; a listening shape accepts both.
constexpr uint16 kListeningCategory = 0x0001;
constexpr uint16 kQuietCategory = 0x0002;

b2Filter FilterFor(bool listening) {
    b2Filter f;
    f.categoryBits = listening ? kListeningCategory : kQuietCategory;
    f.maskBits = listening ? (kListeningCategory | kQuietCategory) : kListeningCategory;
    return f;
}

bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

// Collects the boxes whose fixture contains a point (edges never contain one).
class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 point, std::vector<ShapeId>& out) : _point(point), _out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetType() == b2Shape::e_polygon && fixture->TestPoint(_point)) {
            _out.push_back(static_cast<ShapeId>(fixture->GetUserData().pointer));
        }
        return true;
    }

private:
    b2Vec2 _point;
    std::vector<ShapeId>& _out;
};

}  // namespace

// Each shape owns one dynamic body. A box is one polygon fixture on a body placed at its pose; a
// chain is one two-sided edge fixture per segment, each on a body of its own at the origin, so
// that the points stay in world coordinates. Edges rather than a b2ChainShape because a chain
// shape copies its vertices into a fresh heap array on every change, while an edge lives in
// Box2D's block allocator and can be reshaped in place (Box2D allows changing a fixture's shape
// as long as its vertex count stays), which keeps a moving trail free of allocation. A body per
// edge because Box2D checks whether a new pair already has a contact by walking the contact list
// of one of the two bodies: with every edge on one body that list holds the contacts of the whole
// chain, and a sweeping trail made that walk quadratic in the boxes it passed near.
//
// Sleep is managed here, not by Box2D (automatic sleeping stays off: SetTransform would not wake
// a sleeping body). A body is awake only during the Step that follows a change to it and is put
// back to sleep right after. Box2D skips sleeping bodies in its solve pass and leaves the
// contacts between two sleeping bodies as they were, which is exact here since neither changed;
// any contact with a changed shape is re-evaluated because that shape is awake.
struct TriggerWorld::Impl {
    enum class Kind : uint8_t { Box, Chain };

    struct Slot {
        b2Body* body = nullptr;  // null: no shape with this id; a chain's stays without fixtures
        b2Fixture* box = nullptr;
        std::vector<b2Fixture*> edges;  // segment i joins kept points i and i+1, on its own body
        b2Vec2 center{0.0f, 0.0f};
        float angle = 0.0f;
        b2Vec2 half{0.0f, 0.0f};  // as built, after the minimum is applied
        Kind kind = Kind::Box;
        bool enabled = true;
        bool listening = true;
        bool listedAwake = false;  // in `awake` until the next Step
    };

    explicit Impl(uint32_t capacity) : world(b2Vec2(0.0f, 0.0f)), capacity(capacity) {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(false);
        world.SetAutoClearForces(false);  // no forces are ever applied: skip the pass over bodies
        // Room for every id at once, but slots are made only up to the highest id used: the
        // memory of the room left unused is never touched, and growing into it never moves
        // a slot or allocates.
        slots.reserve(capacity);
        awake.reserve(capacity);
        touching.reserve(kTouchingRoom);
    }

    bool Valid(ShapeId id) const { return id < capacity; }
    // The slot of a valid id, made (empty) if no id this high was used before.
    Slot& Make(ShapeId id) {
        if (id >= slots.size()) slots.resize(size_t{id} + 1);
        return slots[id];
    }

    b2Body* NewBody(b2Vec2 position, float angle, bool enabled) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = position;
        def.angle = angle;
        def.gravityScale = 0.0f;
        def.fixedRotation = true;
        def.enabled = enabled;
        return world.CreateBody(&def);
    }

    void CreateBody(ShapeId id, b2Vec2 position, float angle) {
        Slot& slot = slots[id];
        slot.body = NewBody(position, angle, true);
        slot.enabled = true;
        Wake(id);
    }

    b2Fixture* AddFixture(ShapeId id, b2Body* body, const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        def.density = 0.0f;
        def.userData.pointer = id;
        def.filter = FilterFor(slots[id].listening);
        return body->CreateFixture(&def);
    }

    void AddBoxFixture(ShapeId id) {
        Slot& slot = slots[id];
        b2PolygonShape box;
        box.SetAsBox(slot.half.x, slot.half.y);
        slot.box = AddFixture(id, slot.body, box);
    }

    void ForEachFixture(Slot& slot, auto&& fn) {
        if (slot.box) fn(slot.box);
        for (b2Fixture* edge : slot.edges) fn(edge);
    }

    void AddEdgeFixture(ShapeId id, b2Vec2 a, b2Vec2 b) {
        Slot& slot = slots[id];
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        b2Body* body = NewBody(b2Vec2(0.0f, 0.0f), 0.0f, slot.enabled);
        if (slot.edges.capacity() == 0 && !spareEdges.empty()) {
            slot.edges.swap(spareEdges.back());  // room made at load
            spareEdges.pop_back();
        }
        slot.edges.push_back(AddFixture(id, body, edge));
        WakeBody(id, body);
    }

    void DestroyLastEdge(Slot& slot) {
        world.DestroyBody(slot.edges.back()->GetBody());  // its fixture and contacts go with it
        slot.edges.pop_back();
    }

    void DestroyFixtures(Slot& slot) {
        if (slot.box) slot.body->DestroyFixture(slot.box);
        slot.box = nullptr;
        while (!slot.edges.empty()) DestroyLastEdge(slot);
    }

    // Wakes one body of a shape until the next Step.
    void WakeBody(ShapeId id, b2Body* body) {
        body->SetAwake(true);
        Slot& slot = slots[id];
        if (!slot.listedAwake) {
            slot.listedAwake = true;
            awake.push_back(id);
        }
    }

    // Wakes every body of a shape until the next Step.
    void Wake(ShapeId id) {
        Slot& slot = slots[id];
        WakeBody(id, slot.body);
        for (b2Fixture* edge : slot.edges) edge->GetBody()->SetAwake(true);
    }

    void Sleep(Slot& slot) {
        slot.listedAwake = false;
        if (!slot.body) return;
        slot.body->SetAwake(false);
        for (b2Fixture* edge : slot.edges) edge->GetBody()->SetAwake(false);
    }

    void DropPairs(ShapeId id) {
        auto has = [id](const ShapePair& p) { return p.a == id || p.b == id; };
        touching.erase(std::remove_if(touching.begin(), touching.end(), has), touching.end());
    }

    b2World world;
    uint32_t capacity;
    std::vector<Slot> slots;  // by id, up to the highest used
    std::vector<ShapeId> awake;
    std::vector<ShapePair> touching;
    std::vector<b2Vec2> points;  // scratch for merged chain points
    // Empty edge lists with room made by ReserveChain, for shapes whose first chain is still to
    // come.
    std::vector<std::vector<b2Fixture*>> spareEdges;
};

TriggerWorld::TriggerWorld(uint32_t capacity) : _impl(std::make_unique<Impl>(capacity)) {}

TriggerWorld::~TriggerWorld() = default;

void TriggerWorld::SetBox(ShapeId id, Vector2 center, float angleRadians, Vector2 halfExtents) {
    Impl& m = *_impl;
    if (!m.Valid(id)) return;
    if (!IsFinite(center) || !std::isfinite(angleRadians) || !IsFinite(halfExtents)) return;
    const b2Vec2 c = ToB2(center);
    // A mirrored box (negative scale) covers the same area as the unmirrored one.
    const b2Vec2 h(std::max(std::fabs(halfExtents.x), kMinHalfExtent),
                   std::max(std::fabs(halfExtents.y), kMinHalfExtent));
    Impl::Slot& slot = m.Make(id);

    if (!slot.body) {
        slot.kind = Impl::Kind::Box;
        slot.center = c;
        slot.angle = angleRadians;
        slot.half = h;
        m.CreateBody(id, c, angleRadians);
        m.AddBoxFixture(id);
        return;
    }

    if (slot.kind != Impl::Kind::Box) {
        m.DestroyFixtures(slot);
        slot.kind = Impl::Kind::Box;
        slot.center = c;
        slot.angle = angleRadians;
        slot.half = h;
        slot.body->SetTransform(c, angleRadians);
        m.AddBoxFixture(id);
        m.Wake(id);
        return;
    }

    const bool sizeChanged = h.x != slot.half.x || h.y != slot.half.y;
    const bool poseChanged = !(c == slot.center) || angleRadians != slot.angle;
    if (!sizeChanged && !poseChanged) return;
    slot.center = c;
    slot.angle = angleRadians;
    if (sizeChanged) {
        slot.half = h;
        static_cast<b2PolygonShape*>(slot.box->GetShape())->SetAsBox(h.x, h.y);
    }
    // Also refreshes the broad-phase bounds of a box resized in place, so that QueryPoint and
    // the next Step see the new size.
    slot.body->SetTransform(c, angleRadians);
    m.Wake(id);
}

void TriggerWorld::SetChain(ShapeId id, std::span<const Vector2> worldPoints) {
    Impl& m = *_impl;
    if (!m.Valid(id)) return;
    for (Vector2 p : worldPoints) {
        if (!IsFinite(p)) return;
    }
    std::vector<b2Vec2>& points = m.points;
    points.clear();
    for (Vector2 p : worldPoints) {
        const b2Vec2 v = ToB2(p);
        if (points.empty() || b2DistanceSquared(points.back(), v) >= kMergeDistanceSq) {
            points.push_back(v);
        }
    }
    const size_t edgeCount = points.size() >= 2 ? points.size() - 1 : 0;
    const b2Vec2 origin(0.0f, 0.0f);
    Impl::Slot& slot = m.Make(id);

    if (!slot.body) {
        slot.kind = Impl::Kind::Chain;
        m.CreateBody(id, origin, 0.0f);
    } else if (slot.kind != Impl::Kind::Chain) {
        m.DestroyFixtures(slot);
        slot.kind = Impl::Kind::Chain;
        slot.body->SetTransform(origin, 0.0f);
        m.Wake(id);
    }

    const size_t kept = std::min(edgeCount, slot.edges.size());
    for (size_t i = 0; i < kept; ++i) {
        auto* edge = static_cast<b2EdgeShape*>(slot.edges[i]->GetShape());
        if (!(edge->m_vertex1 == points[i]) || !(edge->m_vertex2 == points[i + 1])) {
            edge->SetTwoSided(points[i], points[i + 1]);
            // Refreshes the edge's broad-phase bounds before the next Step, or new overlaps
            // would show one Step late.
            b2Body* body = slot.edges[i]->GetBody();
            body->SetTransform(origin, 0.0f);
            m.WakeBody(id, body);
        }
    }
    while (slot.edges.size() > edgeCount) m.DestroyLastEdge(slot);
    for (size_t i = kept; i < edgeCount; ++i) m.AddEdgeFixture(id, points[i], points[i + 1]);
}

void TriggerWorld::SetEnabled(ShapeId id, bool enabled) {
    Impl& m = *_impl;
    if (!Exists(id)) return;
    Impl::Slot& slot = m.slots[id];
    if (slot.enabled == enabled) return;
    slot.enabled = enabled;
    // Disabling destroys the bodies' contacts at once; enabling finds them at the next Step.
    slot.body->SetEnabled(enabled);
    for (b2Fixture* edge : slot.edges) edge->GetBody()->SetEnabled(enabled);
    if (enabled) {
        m.Wake(id);
    } else {
        m.DropPairs(id);
    }
}

void TriggerWorld::SetListening(ShapeId id, bool listening) {
    Impl& m = *_impl;
    if (!m.Valid(id)) return;
    Impl::Slot& slot = m.Make(id);
    if (slot.listening == listening) return;
    slot.listening = listening;
    if (!slot.body) return;
    // Box2D drops contacts the new filter forbids and looks for newly allowed pairs in the next
    // Step (a transform set, even unchanged, makes it look); until then the pairs it drops must
    // not be reported.
    const b2Filter filter = FilterFor(listening);
    m.ForEachFixture(slot, [&](b2Fixture* f) {
        f->SetFilterData(filter);
        b2Body* body = f->GetBody();
        body->SetTransform(body->GetPosition(), body->GetAngle());
    });
    m.Wake(id);
    if (!listening) {
        auto quiet = [&](const ShapePair& p) {
            const ShapeId other = p.a == id ? p.b : p.a;
            return (p.a == id || p.b == id) && !m.slots[other].listening;
        };
        m.touching.erase(std::remove_if(m.touching.begin(), m.touching.end(), quiet),
                         m.touching.end());
    }
}

void TriggerWorld::Remove(ShapeId id) {
    Impl& m = *_impl;
    if (!Exists(id)) return;
    Impl::Slot& slot = m.slots[id];
    m.DropPairs(id);
    m.DestroyFixtures(slot);  // keeps the edge list's capacity for a later shape in this slot
    m.world.DestroyBody(slot.body);
    slot.body = nullptr;
    slot.enabled = true;
    slot.listening = true;
}

bool TriggerWorld::Exists(ShapeId id) const {
    return id < _impl->slots.size() && _impl->slots[id].body != nullptr;
}

void TriggerWorld::Step(float /*dt*/) {
    Impl& m = *_impl;
    // A step of zero time runs only Box2D's contact pass: pairs for the shapes moved, made or
    // enabled since the last step (their broad-phase bounds are current: SetTransform and
    // CreateFixture refresh them at once), then every contact with an awake shape re-tested.
    // The solve pass that a positive time would add integrates velocities these bodies never
    // have, and costs a loop over every body plus scratch memory sized by the body count, which
    // Box2D takes from the heap beyond a few thousand bodies.
    m.world.Step(0.0f, 1, 1);

    for (ShapeId id : m.awake) m.Sleep(m.slots[id]);
    m.awake.clear();

    m.touching.clear();
    for (b2Contact* c = m.world.GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching()) continue;
        const auto a = static_cast<ShapeId>(c->GetFixtureA()->GetUserData().pointer);
        const auto b = static_cast<ShapeId>(c->GetFixtureB()->GetUserData().pointer);
        m.touching.push_back(a < b ? ShapePair{a, b} : ShapePair{b, a});
    }
    // A chain meets a box through several edges: one pair per shape pair.
    std::sort(m.touching.begin(), m.touching.end());
    m.touching.erase(std::unique(m.touching.begin(), m.touching.end()), m.touching.end());
}

void TriggerWorld::ReserveChain(size_t points) {
    Impl& m = *_impl;
    m.points.reserve(points);
    if (m.spareEdges.size() >= kSpareChains) return;
    std::vector<b2Fixture*> edges;
    edges.reserve(points > 1 ? points - 1 : 1);
    m.spareEdges.push_back(std::move(edges));
}

const std::vector<ShapePair>& TriggerWorld::Touching() const {
    return _impl->touching;
}

void TriggerWorld::QueryPoint(Vector2 point, std::vector<ShapeId>& out) const {
    out.clear();
    if (!IsFinite(point)) return;
    const b2Vec2 p = ToB2(point);
    b2AABB aabb;
    aabb.lowerBound = p - b2Vec2(kQueryHalfSize, kQueryHalfSize);
    aabb.upperBound = p + b2Vec2(kQueryHalfSize, kQueryHalfSize);
    // Broad-phase bounds are current before any Step: fixtures get them when created and
    // SetTransform refreshes them at once. Disabled bodies have none, so they never match.
    PointQuery query(p, out);
    _impl->world.QueryAABB(&query, aabb);
    std::sort(out.begin(), out.end());
}

namespace {
// Collects the quiet shapes whose fixtures overlap one quiet fixture, with the exact test that
// makes a sensor contact touching.
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(b2Fixture* self, std::vector<ShapeId>& out) : _self(self), _out(out) {}
    bool ReportFixture(b2Fixture* other) override {
        const auto selfId = static_cast<ShapeId>(_self->GetUserData().pointer);
        const auto otherId = static_cast<ShapeId>(other->GetUserData().pointer);
        if (otherId == selfId || other->GetFilterData().categoryBits != kQuietCategory) return true;
        // Edges and chains never touch each other, as in a step.
        if (_self->GetType() == b2Shape::e_edge && other->GetType() == b2Shape::e_edge) return true;
        if (b2TestOverlap(_self->GetShape(), 0, other->GetShape(), 0,
                          _self->GetBody()->GetTransform(), other->GetBody()->GetTransform())) {
            _out.push_back(otherId);
        }
        return true;
    }

private:
    b2Fixture* _self;
    std::vector<ShapeId>& _out;
};
}  // namespace

void TriggerWorld::QueryQuietOverlaps(ShapeId id, std::vector<ShapeId>& out) const {
    out.clear();
    if (!Exists(id)) return;
    Impl::Slot& slot = _impl->slots[id];
    if (!slot.enabled || slot.listening) return;
    _impl->ForEachFixture(slot, [&](b2Fixture* f) {
        OverlapQuery query(f, out);
        _impl->world.QueryAABB(&query, f->GetAABB(0));
    });
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace salon::physics
