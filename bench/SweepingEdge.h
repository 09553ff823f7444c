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

protected:
    void Start() override;
    void Update() override;

private:
    void Place(float t);
    std::vector<Vector2> _points;
    float _t = 0;
};

}  // namespace salon::bench
