// Random numbers from the run's one seeded source, so that a headless run with a fixed seed is
// repeatable to the bit.
#pragma once

#include <cstdint>

namespace salon {

namespace random {
void Seed(uint64_t seed);
// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int32_t Range(int32_t minInclusive, int32_t maxExclusive);
// Uniform float in [min, max] (both ends included).
float Range(float min, float max);
}  // namespace random

}  // namespace salon
