// The floor for the runtime's trigger frame: the same grid of N boxes and 5 edge trails as
// WorldFrameBench, written straight against Box2D the way a hand-made program would do the job.
// Boxes are sensors on static bodies (still) or kinematic bodies moved with SetTransform every
// step (moving), so boxes never pair with each other; each trail is one dynamic body with one
// edge fixture a segment, reshaped in place. One step of 0.02 s a frame; touching contacts are
// read from the contact list after the step, begins and ends counted by a contact listener.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "bench/BoxGrid.h"

namespace salon {
namespace {

constexpr float kPi = 3.14159265f;

class Counter final : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
    int64_t begins = 0, ends = 0;
};

struct Trail {
    b2Body* body = nullptr;
    std::vector<b2Fixture*> edges;
};

// The stroke of bench::SweepingEdge at time t.
void PlaceTrail(Trail& trail, float width, float height, float phase, float t) {
    const float y0 = height * (0.5f + 0.45f * std::sin(kPi * t + phase));
    auto point = [&](int i) {
        const float s = static_cast<float>(i) / static_cast<float>(bench::kEdgePoints - 1);
        return b2Vec2(width * s, y0 + 0.6f * std::sin(9.0f * s + 3.0f * t + phase));
    };
    for (int i = 0; i + 1 < bench::kEdgePoints; ++i)
        static_cast<b2EdgeShape*>(trail.edges[i]->GetShape())->SetTwoSided(point(i), point(i + 1));
    trail.body->SetTransform(b2Vec2(0, 0), 0);  // refreshes the edges' broad-phase bounds
}

void RunRaw(benchmark::State& state, bool movingBoxes) {
    const int n = static_cast<int>(state.range(0));
    const bench::BoxGrid grid(n);
    const float extent = grid.extent;
    b2World world(b2Vec2(0, 0));
    world.SetAllowSleeping(false);
    Counter counter;
    world.SetContactListener(&counter);

    std::vector<b2Body*> boxes;
    std::vector<b2Vec2> homes;
    std::vector<float> angles;
    b2PolygonShape box;
    box.SetAsBox(0.5f * bench::kGridBoxSize, 0.5f * bench::kGridBoxSize);
    for (int i = 0; i < n; ++i) {
        b2BodyDef def;
        def.type = movingBoxes ? b2_kinematicBody : b2_staticBody;
        def.position = {grid.X(i), grid.Y(i)};
        def.angle = static_cast<float>(bench::BoxGrid::Degrees(i)) * kPi / 180.0f;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        body->CreateFixture(&fd);
        boxes.push_back(body);
        homes.push_back(def.position);
        angles.push_back(0.37f * def.position.x + 0.11f * def.position.y);
    }
    Trail trails[bench::kGridEdges];
    for (int c = 0; c < bench::kGridEdges; ++c) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        trails[c].body = world.CreateBody(&def);
        for (int i = 0; i + 1 < bench::kEdgePoints; ++i) {
            b2EdgeShape edge;
            edge.SetTwoSided(b2Vec2(static_cast<float>(i), 0),
                             b2Vec2(static_cast<float>(i + 1), 0));
            b2FixtureDef fd;
            fd.shape = &edge;
            fd.isSensor = true;
            trails[c].edges.push_back(trails[c].body->CreateFixture(&fd));
        }
        PlaceTrail(trails[c], extent, extent, bench::BoxGrid::EdgePhase(c), 0);
    }

    const float dt = 0.02f;
    float t = 0;
    int64_t pairs = 0, frames = 0;
    auto frame = [&] {
        t += dt;
        if (movingBoxes) {
            for (size_t i = 0; i < boxes.size(); ++i) {
                angles[i] += 6.0f * dt;
                const b2Vec2 p =
                    homes[i] + 0.05f * b2Vec2(std::cos(angles[i]), std::sin(angles[i]));
                boxes[i]->SetTransform(p, boxes[i]->GetAngle());
            }
        } else {
            for (int c = 0; c < bench::kGridEdges; ++c)
                PlaceTrail(trails[c], extent, extent, bench::BoxGrid::EdgePhase(c), t);
        }
        world.Step(dt, 8, 3);
        int64_t touching = 0;
        for (b2Contact* k = world.GetContactList(); k; k = k->GetNext())
            if (k->IsTouching()) ++touching;
        return touching;
    };
    for (int i = 0; i < 150; ++i) frame();
    const int64_t begins0 = counter.begins, ends0 = counter.ends;
    for (auto _ : state) {
        pairs += frame();
        ++frames;
    }
    const double f = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["begins"] = static_cast<double>(counter.begins - begins0) / f;
    state.counters["ends"] = static_cast<double>(counter.ends - ends0) / f;
    state.counters["contacts"] = static_cast<double>(pairs) / f;
    state.SetComplexityN(n);
}

void BM_RawBox2dStillBoxesSweepingEdges(benchmark::State& state) {
    RunRaw(state, false);
}
void BM_RawBox2dMovingBoxes(benchmark::State& state) {
    RunRaw(state, true);
}

BENCHMARK(BM_RawBox2dStillBoxesSweepingEdges)->Apply(bench::GridSizes);
BENCHMARK(BM_RawBox2dMovingBoxes)->Apply(bench::GridSizes);

}  // namespace
}  // namespace salon
