// The scene both trigger-frame benchmarks run, WorldFrameBench through the runtime and
// RawBox2dBench straight against Box2D: N boxes in a square grid, each turned a little, and
// kGridEdges edge trails of kEdgePoints points sweeping over it; and the grid sizes both run at.
// One description, so that the two stay comparable.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>

namespace salon::bench {

constexpr float kGridSpacing = 0.5f;  // between neighbouring box centres
constexpr float kGridBoxSize = 0.3f;  // a box's side
constexpr int kGridEdges = 5;
constexpr int kEdgePoints = 30;

struct BoxGrid {
    explicit BoxGrid(int n)
        : side(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))))),
          extent(static_cast<float>(side) * kGridSpacing) {}

    // Box i's centre, row by row from the origin, and its turn in degrees.
    float X(int i) const { return static_cast<float>(i % side) * kGridSpacing; }
    float Y(int i) const { return static_cast<float>(i / side) * kGridSpacing; }
    static int Degrees(int i) { return (i * 7) % 90; }
    // Where edge c's sweep starts in its cycle.
    static float EdgePhase(int c) { return 1.3f * static_cast<float>(c); }

    int side;      // boxes a row
    float extent;  // the grid's width and height in world units
};

// 100, 1,000 and 10,000 boxes, in microseconds, with a linear fit over them.
inline void GridSizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
}

}  // namespace salon::bench
