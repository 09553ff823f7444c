/*
 * Rebuilds a wavy line of points from the elapsed time and hands it to the EdgeCollider2D on the
 * same object, once in Start and then every frame unless still is set.
 */
#include "bench/SweepingEdge.h"

#include <cmath>

#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace salon::bench {

SALON_REFLECT(SweepingEdge) {
    SALON_FIELD(pointCount);
    SALON_FIELD(width);
    SALON_FIELD(height);
    SALON_FIELD(phase);
    SALON_FIELD(still);
    SALON_FIELD(begins);
    SALON_FIELD(ends);
    SALON_FIELD(continues);
}

void SweepingEdge::Start() {
    // Sized once; Place only overwrites the elements.
    _points.resize(static_cast<size_t>(pointCount));
    Place(0);
}

void SweepingEdge::Update() {
    if (still) return;
    _t += time::DeltaTime();
    Place(_t);
}

void SweepingEdge::Place(float t) {
    // A wavy stroke across the whole width whose height sweeps the band once every 2 s.
    float y0 = height * (0.5f + 0.45f * std::sin(kPi * t + phase));
    for (size_t i = 0; i < _points.size(); ++i) {
        // Runs from 0 at the first point to 1 at the last, so pointCount must be at least 2.
        float s = static_cast<float>(i) / static_cast<float>(_points.size() - 1);
        _points[i] = {width * s, y0 + 0.6f * std::sin(9.0f * s + 3.0f * t + phase)};
    }
    GetComponent<EdgeCollider2D>()->SetPoints(_points);
}

}  // namespace salon::bench
