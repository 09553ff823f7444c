// The fixed physics step of the frame: push moved colliders into the trigger engine, step it,
// and turn the change of its touching set into begin / continue / end deliveries.
#include <algorithm>

#include "platform/Time.h"
#include "platform/World.h"

namespace salon {

void World::DeliverTrigger(Collider2D& self, Collider2D& other, int what) {
    GameObject& o = self.Owner();
    if (!o.ActiveInHierarchy()) return;
    for (auto& c : o.Components()) {
        if (!(c->Type().hooks & kHookTrigger) || !c->IsActiveAndEnabled()) continue;
        Component* comp = c.get();
        Guarded("trigger", [&] {
            if (what == 0)
                comp->TriggerBegin(other);
            else if (what == 1)
                comp->TriggerContinue(other);
            else
                comp->TriggerEnd(other);
        });
    }
}

void World::RunPhysics() {
    _physicsAccumulator += deltaTime;
    int steps = 0;
    // A long frame runs several steps; a cap keeps a stalled frame from spiralling.
    while (_physicsAccumulator >= time::kFixedStep - 1e-6f && steps < 8) {
        _physicsAccumulator -= time::kFixedStep;
        ++steps;
        PhysicsStep();
    }
    if (steps == 8) _physicsAccumulator = 0;
}

void World::PhysicsStep() {
    for (Collider2D* c : _colliders)
        if (c) c->PushShape(false);
    _physics->Step(time::kFixedStep);

    // The touching set now, without pairs whose collider went away since (the engine already
    // drops disabled shapes).
    const auto& now = _physics->Touching();
    _scratchPairs.clear();
    for (const auto& p : now)
        if (ColliderAt(p.a) && ColliderAt(p.b)) _scratchPairs.push_back(p);

    for (Collider2D* c : _colliders)
        if (c) c->_touchingIds.clear();
    for (const auto& p : _scratchPairs) {
        Collider2D* a = ColliderAt(p.a);
        Collider2D* b = ColliderAt(p.b);
        a->_touchingIds.push_back(b->Owner().Id());
        b->_touchingIds.push_back(a->Owner().Id());
    }

    // Ends first, then begins, then continues, each in pair order: deterministic.
    std::vector<physics::ShapePair>& prev = _prevTouching;
    size_t i = 0, j = 0;
    auto pairCall = [&](const physics::ShapePair& p, int what) {
        Collider2D* a = ColliderAt(p.a);
        Collider2D* b = ColliderAt(p.b);
        if (!a || !b) return;
        DeliverTrigger(*a, *b, what);
        // The first delivery may switch colliders off or remove them.
        a = ColliderAt(p.a);
        b = ColliderAt(p.b);
        if (a && b) DeliverTrigger(*b, *a, what);
    };
    while (i < prev.size()) {
        if (j < _scratchPairs.size() && _scratchPairs[j] < prev[i]) {
            ++j;
        } else if (j < _scratchPairs.size() && _scratchPairs[j] == prev[i]) {
            ++i;
            ++j;
        } else {
            pairCall(prev[i], 2);
            ++i;
        }
    }
    i = 0;
    j = 0;
    while (j < _scratchPairs.size()) {
        if (i < prev.size() && prev[i] < _scratchPairs[j]) {
            ++i;
        } else if (i < prev.size() && prev[i] == _scratchPairs[j]) {
            ++i;
            ++j;
        } else {
            pairCall(_scratchPairs[j], 0);
            ++j;
        }
    }
    for (const auto& p : _scratchPairs) pairCall(p, 1);
    prev.assign(_scratchPairs.begin(), _scratchPairs.end());
}

}  // namespace salon
