// One runtime frame (updates and one physics step: a frame time of exactly 0.02 s) of a scene
// with N box colliders in a grid, for N = 100, 1,000 and 10,000:
//   StillBoxesSweepingEdges: the boxes stay; 5 edge triggers of 30 points sweep across them,
//                            their points replaced every frame.
//   MovingBoxes:             every box is moved every frame (5 edges lie still across the grid).
// The boxes are quiet (nothing on them reacts to an overlap), as the hair strands are, so they
// never pair with each other; the ...ListeningBoxes variants put a trigger hook on every box, so
// that all boxes pair with each other as every collider did before quiet ones were filtered.
// Counters: operator-new allocations and malloc-family calls per frame once the scene runs (both
// should be 0); the edges' trigger begins, ends and touching pairs per frame (the same in both
// variants: the filter drops only pairs nobody hears about).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench/MallocCounter.h"
#include "bench/SweepingEdge.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "tests/support/AllocationCounter.h"

namespace salon {
namespace {

constexpr float kSpacing = 0.5f;
constexpr float kBoxSize = 0.3f;
constexpr int kEdges = 5;

std::string GridScene(int n, bool movingBoxes, bool listeningBoxes) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float extent = static_cast<float>(side) * kSpacing;
    std::string objects;
    objects.reserve(static_cast<size_t>(n) * 160);
    for (int i = 0; i < n; ++i) {
        if (!objects.empty()) objects += ",\n";
        objects += R"({"name": "Box)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(static_cast<float>(i % side) * kSpacing) + ", " +
                   std::to_string(static_cast<float>(i / side) * kSpacing) + R"(], "rotation": )" +
                   std::to_string((i * 7) % 90) +
                   R"(, "components": [{"type": "BoxCollider2D", "fields": {"size": [)" +
                   std::to_string(kBoxSize) + ", " + std::to_string(kBoxSize) + "]}}" +
                   (movingBoxes ? R"(, {"type": "CirclingBox"})" : "") +
                   (listeningBoxes ? R"(, {"type": "ListeningBox"})" : "") + "]}";
    }
    for (int c = 0; c < kEdges; ++c) {
        objects += R"(, {"name": "Edge)" + std::to_string(c) + R"(", "components": [
            {"type": "EdgeCollider2D"},
            {"type": "SweepingEdge", "fields": {"pointCount": 30, "width": )" +
                   std::to_string(extent) + R"(, "height": )" + std::to_string(extent) +
                   R"(, "phase": )" + std::to_string(1.3f * static_cast<float>(c)) +
                   R"(, "still": )" + (movingBoxes ? "true" : "false") + "}}]}";
    }
    return "{\"objects\": [" + objects + "]}";
}

void RunFrames(benchmark::State& state, bool movingBoxes, bool listeningBoxes) {
    const int n = static_cast<int>(state.range(0));
    RuntimeConfig config;
    config.headless = true;
    std::string err;
    if (!runtime::Create(config, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    if (!runtime::LoadSceneFromText("Grid", GridScene(n, movingBoxes, listeningBoxes), "Grid.json",
                                    &err)) {
        state.SkipWithError(err.c_str());
        runtime::Destroy();
        return;
    }
    const bench::SweepingEdge* edges[kEdges];
    for (int c = 0; c < kEdges; ++c)
        edges[c] =
            scenes::FindObject("Edge" + std::to_string(c))->GetComponent<bench::SweepingEdge>();
    auto sum = [&](int32_t bench::SweepingEdge::*counter) {
        int64_t total = 0;
        for (const bench::SweepingEdge* e : edges) total += e->*counter;
        return total;
    };

    const float dt = 0.02f;
    // Three seconds: every edge has swept its whole band and every list has its size.
    for (int i = 0; i < 150; ++i) runtime::Frame(dt);

    uint64_t allocations = 0, mallocs = 0;
    int64_t frames = 0;
    const int64_t begins0 = sum(&bench::SweepingEdge::begins),
                  ends0 = sum(&bench::SweepingEdge::ends),
                  continues0 = sum(&bench::SweepingEdge::continues);
    for (auto _ : state) {
        const uint64_t a0 = test::AllocationCount(), m0 = bench::MallocCount();
        runtime::Frame(dt);
        allocations += test::AllocationCount() - a0;
        mallocs += bench::MallocCount() - m0;
        ++frames;
    }
    const double f = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["allocsPerFrame"] = static_cast<double>(allocations) / f;
    state.counters["mallocsPerFrame"] = static_cast<double>(mallocs) / f;
    state.counters["begins"] = static_cast<double>(sum(&bench::SweepingEdge::begins) - begins0) / f;
    state.counters["ends"] = static_cast<double>(sum(&bench::SweepingEdge::ends) - ends0) / f;
    state.counters["pairs"] =
        static_cast<double>(sum(&bench::SweepingEdge::continues) - continues0) / f;
    state.SetComplexityN(n);
    runtime::Destroy();
}

void BM_WorldFrameStillBoxesSweepingEdges(benchmark::State& state) {
    RunFrames(state, false, false);
}
void BM_WorldFrameMovingBoxes(benchmark::State& state) {
    RunFrames(state, true, false);
}
void BM_WorldFrameStillBoxesSweepingEdgesListeningBoxes(benchmark::State& state) {
    RunFrames(state, false, true);
}
void BM_WorldFrameMovingBoxesListeningBoxes(benchmark::State& state) {
    RunFrames(state, true, true);
}

BENCHMARK(BM_WorldFrameStillBoxesSweepingEdges)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WorldFrameMovingBoxes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WorldFrameStillBoxesSweepingEdgesListeningBoxes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_WorldFrameMovingBoxesListeningBoxes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace salon
