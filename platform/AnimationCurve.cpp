#include "platform/AnimationCurve.h"

#include <cmath>
#include <cstddef>

namespace salon {

namespace {

// The Hermite segment from key a to key b at `time`, where a.time <= time < b.time.
float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    // Tangents are scaled by the segment length; a product that is not finite (an infinite
    // tangent, or a huge one times a long segment) would turn 0 * inf into NaN, so it is a step.
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    if (!(dt > 0) || !std::isfinite(m0) || !std::isfinite(m1)) return a.value;

    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * m0 + h01 * b.value + h11 * m1;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    const std::size_t count = keys.size();
    if (count == 0) return 0;
    // Written so that a NaN time lands on the first key. Of keys sharing a time, the last one
    // holds from that time on.
    if (!(time >= keys.front().time)) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;

    // Last key whose time is <= `time`: keys[lo].time <= time < keys[hi].time throughout. The loop
    // is well defined on unsorted keys too (it just finds some bracketing pair).
    std::size_t lo = 0;
    std::size_t hi = count - 1;
    while (hi - lo > 1) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (keys[mid].time <= time) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return EvaluateSegment(keys[lo], keys[hi], time);
}

std::string AnimationCurve::Validate() const {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Keyframe& k = keys[i];
        if (!std::isfinite(k.time)) return "key " + std::to_string(i) + " has a non-finite time";
        if (!std::isfinite(k.value)) return "key " + std::to_string(i) + " has a non-finite value";
        if (i > 0 && k.time < keys[i - 1].time) {
            return "key " + std::to_string(i) + " time " + std::to_string(k.time) +
                   " is before key " + std::to_string(i - 1) + " time " +
                   std::to_string(keys[i - 1].time) + " (keys must be sorted by time)";
        }
    }
    return {};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times make a jump, where a slope has no meaning; flat tangents keep it finite.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

}  // namespace salon
