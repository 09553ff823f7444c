// Bench-only: an edge trigger of `pointCount` points that sweeps back and forth across the box
// grid every frame, its points replaced in place as a drawing tool's trail would be.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace salon::bench {

class SweepingEdge : public Component {
    SALON_COMPONENT(SweepingEdge, Component)
public:
    int32_t pointCount = 30;
    float width = 10;   // the grid the stroke spans, in world units
    float height = 10;  // the band it sweeps over
    float phase = 0;
    bool still = false;  // placed once, never moved
    // Trigger deliveries it has had: begins, ends and continues (one per touching pair a step).
    int32_t begins = 0, ends = 0, continues = 0;

protected:
    void Start() override;
    void Update() override;
    void TriggerBegin(Collider2D&) override { ++begins; }
    void TriggerContinue(Collider2D&) override { ++continues; }
    void TriggerEnd(Collider2D&) override { ++ends; }

private:
    void Place(float t);
    std::vector<Vector2> _points;
    float _t = 0;
};

}  // namespace salon::bench
