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

#include <string>

#include "bench/BoxGrid.h"
#include "bench/MallocCounter.h"
#include "bench/SweepingEdge.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "tests/support/AllocationCounter.h"

namespace salon {
namespace {

std::string GridScene(int n, bool movingBoxes, bool listeningBoxes) {
    const bench::BoxGrid grid(n);
    std::string objects;
    objects.reserve(static_cast<size_t>(n) * 160);
    for (int i = 0; i < n; ++i) {
        if (!objects.empty()) objects += ",\n";
        objects += R"({"name": "Box)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(grid.X(i)) + ", " + std::to_string(grid.Y(i)) +
                   R"(], "rotation": )" + std::to_string(bench::BoxGrid::Degrees(i)) +
                   R"(, "components": [{"type": "BoxCollider2D", "fields": {"size": [)" +
                   std::to_string(bench::kGridBoxSize) + ", " +
                   std::to_string(bench::kGridBoxSize) + "]}}" +
                   (movingBoxes ? R"(, {"type": "CirclingBox"})" : "") +
                   (listeningBoxes ? R"(, {"type": "ListeningBox"})" : "") + "]}";
    }
    for (int c = 0; c < bench::kGridEdges; ++c) {
        objects += R"(, {"name": "Edge)" + std::to_string(c) + R"(", "components": [
            {"type": "EdgeCollider2D"},
            {"type": "SweepingEdge", "fields": {"pointCount": )" +
                   std::to_string(bench::kEdgePoints) + R"(, "width": )" +
                   std::to_string(grid.extent) + R"(, "height": )" + std::to_string(grid.extent) +
                   R"(, "phase": )" + std::to_string(bench::BoxGrid::EdgePhase(c)) +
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
    const bench::SweepingEdge* edges[bench::kGridEdges];
    for (int c = 0; c < bench::kGridEdges; ++c)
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

BENCHMARK(BM_WorldFrameStillBoxesSweepingEdges)->Apply(bench::GridSizes);
BENCHMARK(BM_WorldFrameMovingBoxes)->Apply(bench::GridSizes);
BENCHMARK(BM_WorldFrameStillBoxesSweepingEdgesListeningBoxes)->Apply(bench::GridSizes);
BENCHMARK(BM_WorldFrameMovingBoxesListeningBoxes)->Apply(bench::GridSizes);

}  // namespace
}  // namespace salon
