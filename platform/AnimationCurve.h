// A designer-edited function of one float: keyframes joined by cubic Hermite segments.
// The curve owns its keys by value; evaluating never allocates, so it is safe per frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace salon {

// Tangents are slopes in value per unit of time. A non-finite tangent marks a step: the segment
// it touches holds its left key's value until the next key.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    // Sorted by time (equal times are allowed and make a jump). Validate() reports bad data.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {}

    // Value at `time`. Before the first key and after the last the end value holds; no keys
    // give 0, one key gives its value. A NaN time gives the first key's value.
    float Evaluate(float time) const;

    // Empty when the keys can be evaluated as intended, else a one-line reason naming the key.
    std::string Validate() const;

    // Two keys with flat tangents: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // Two keys whose tangents are the slope between them: a straight line.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
};

}  // namespace salon
