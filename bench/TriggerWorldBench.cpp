#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/backends/box2d/TriggerWorld.h"

namespace salon::physics {
namespace {

// 1,000 still boxes in a 40 x 25 grid and 5 trails of 30 points sweeping back and forth across
// them: the trail points are replaced every step, as the runtime does for a drawn trail.
void BM_TriggerWorldSweepingChains(benchmark::State& state) {
    constexpr uint32_t kBoxes = 1000;
    constexpr uint32_t kChains = 5;
    constexpr int kPoints = 30;
    constexpr int kColumns = 40;
    TriggerWorld world(kBoxes + kChains);
    for (uint32_t i = 0; i < kBoxes; ++i) {
        const float x = 0.5f * static_cast<float>(i % kColumns);
        const float y = 0.5f * static_cast<float>(i / kColumns);
        world.SetBox(i, {x, y}, 0.1f * static_cast<float>(i % 7), {0.15f, 0.15f});
    }

    std::vector<Vector2> points(kPoints);
    int frame = 0;
    size_t pairs = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++) * (1.0f / 60.0f);
        for (uint32_t c = 0; c < kChains; ++c) {
            // A wavy stroke 6 units long whose start sweeps along x and y.
            const float x0 = 10.0f + 8.0f * std::sin(0.7f * t + static_cast<float>(c));
            const float y0 = 2.0f + 2.4f * static_cast<float>(c) + std::sin(1.3f * t);
            for (int p = 0; p < kPoints; ++p) {
                const float s = static_cast<float>(p) / (kPoints - 1);
                points[p] = {x0 + 6.0f * s, y0 + 0.8f * std::sin(6.0f * s + t)};
            }
            world.SetChain(kBoxes + c, points);
        }
        world.Step(1.0f / 60.0f);
        pairs += world.Touching().size();
    }
    state.counters["pairs"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TriggerWorldSweepingChains)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace salon::physics
