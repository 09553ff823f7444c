// The fixed physics step of the frame: push moved colliders into the trigger engine, step it,
// and turn the change of its touching set into begin / continue / end deliveries.
#include <algorithm>

#include "platform/Time.h"
#include "platform/runtime/World.h"

namespace salon {

void World::DeliverTrigger(Collider2D& self, Collider2D& other, TriggerPhase phase) {
    GameObject& o = self.Owner();
    if (!o.ActiveInHierarchy()) return;
    for (auto& c : o.Components()) {
        if (!(c->Type().hooks & kHookTrigger) || !c->IsActiveAndEnabled()) continue;
        Component* comp = c.get();
        Guarded("trigger", [&] {
            switch (phase) {
                case TriggerPhase::Begin:
                    comp->TriggerBegin(other);
                    break;
                case TriggerPhase::Continue:
                    comp->TriggerContinue(other);
                    break;
                case TriggerPhase::End:
                    comp->TriggerEnd(other);
                    break;
            }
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
    auto pairCall = [&](const physics::ShapePair& p, TriggerPhase phase) {
        Collider2D* a = ColliderAt(p.a);
        Collider2D* b = ColliderAt(p.b);
        if (!a || !b) return;
        DeliverTrigger(*a, *b, phase);
        // The first delivery may switch colliders off or remove them.
        a = ColliderAt(p.a);
        b = ColliderAt(p.b);
        if (a && b) DeliverTrigger(*b, *a, phase);
    };
    while (i < prev.size()) {
        if (j < _scratchPairs.size() && _scratchPairs[j] < prev[i]) {
            ++j;
        } else if (j < _scratchPairs.size() && _scratchPairs[j] == prev[i]) {
            ++i;
            ++j;
        } else {
            pairCall(prev[i], TriggerPhase::End);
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
            pairCall(_scratchPairs[j], TriggerPhase::Begin);
            ++j;
        }
    }
    for (const auto& p : _scratchPairs) pairCall(p, TriggerPhase::Continue);
    prev.assign(_scratchPairs.begin(), _scratchPairs.end());
}

}  // namespace salon
