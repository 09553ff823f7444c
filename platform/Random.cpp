/*
 * Keeps one process-wide generator state that both Range overloads draw from, so a result depends
 * on the seed and on the order of all earlier draws. An empty integer range returns before drawing
 * and leaves the sequence where it was.
 */
#include "platform/Random.h"

namespace salon {

// xoshiro128** seeded by splitmix64, identical on every platform.
namespace {
uint32_t g_rng[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x2B7E1516u};
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t Next() {
    uint32_t result = Rotl(g_rng[1] * 5, 7) * 9;
    uint32_t t = g_rng[1] << 9;
    g_rng[2] ^= g_rng[0];
    g_rng[3] ^= g_rng[1];
    g_rng[1] ^= g_rng[2];
    g_rng[0] ^= g_rng[3];
    g_rng[2] ^= t;
    g_rng[3] = Rotl(g_rng[3], 11);
    return result;
}
}  // namespace

namespace random {
void Seed(uint64_t seed) {
    for (uint32_t& s : g_rng) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = static_cast<uint32_t>(z ^ (z >> 31));
    }
}
int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // The high half of the 64-bit product scales the draw to 0..span-1 without a division: draw
    // 0x80000000 with span 6 gives 3.
    return static_cast<int32_t>(minInclusive +
                                static_cast<int64_t>((uint64_t{Next()} * span) >> 32));
}
float Range(float min, float max) {
    // A float holds 24 bits exactly, so the largest draw divides to exactly 1.
    float u =
        static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);  // 0..1 inclusive
    return min + (max - min) * u;
}
}  // namespace random

}  // namespace salon
