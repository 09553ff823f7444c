/*
 * Times whole runtime frames under two kinds of load, particles drawn by the software device (with
 * or without looping audio) and animators switching states, and counts the allocations made inside
 * those frames. Each run builds its scene as JSON text, loads it into a newly created runtime,
 * runs 60 unmeasured frames, then sums the change in the allocation count around each measured
 * one. The runtime is one per process, so every way out after a successful Create goes through
 * runtime::Destroy, and results held by scene objects are read before it.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/ParticleEmitter.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/backends/RenderDevice.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TempFiles.h"

namespace salon {
namespace {

// 10 emitters that keep their pools of 200 full (400 particles a second living 0.5 s), drawn
// every frame by the software device, optionally with 3 looping audio sources playing. Reports
// the allocations made per measured frame; any at all shows as a label on the result.
void RunFrames(benchmark::State& state, bool withAudio) {
    std::string err;
    std::unique_ptr<RenderDevice> device = CreateSoftwareDevice(1920, 1080, &err);
    if (!device) {
        state.SkipWithError(("no software device: " + err).c_str());
        return;
    }
    RuntimeConfig config;
    config.headless = false;  // so that every frame draws
    // Only a raw pointer is handed over: the unique_ptr above keeps ownership and lives until the
    // function returns, after runtime::Destroy.
    config.device = device.get();
    if (!runtime::Create(config, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    const char* shapes[] = {"Point", "Circle", "Box", "Cone"};
    std::string objects =
        R"({"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]})";
    // Emitters stand at x = -5 to 4. Shape follows i % 4 and simulation space i % 2, so the two
    // are tied: Point (0, 4, 8) and Box (2, 6) run in World space, Circle (1, 5, 9) and Cone (3,
    // 7) in Local.
    for (int i = 0; i < 10; ++i) {
        objects += R"(, {"name": "Fx)" + std::to_string(i) + R"(", "position": [)" +
                   std::to_string(i - 5) + R"(, 0], "components": [{"type": "ParticleEmitter",
            "fields": {"maxParticles": 200, "emissionRate": 400, "lifetime": 0.5,
                       "startSpeed": 2, "gravity": 3, "rotationSpeed": 90, "shape": ")" +
                   shapes[i % 4] + R"(", "sprite": "fx/sparkle", "sortingOrder": 5,
                       "colorOverLifeEnd": [1, 1, 1, 0], "sizeOverLifeEnd": 0.5,
                       "simulationSpace": ")" +
                   (i % 2 ? "Local" : "World") + R"("}}]})";
    }
    // Looping matters because the benchmark library picks the number of iterations: a clip played
    // once could run out partway through the measurement.
    for (int i = 0; withAudio && i < 3; ++i)
        objects += R"(, {"name": "Audio)" + std::to_string(i) +
                   R"(", "components": [{"type": "AudioSource",
            "fields": {"clip": "tool_0)" +
                   std::to_string(i) + R"(", "loop": true}}]})";
    if (!runtime::LoadSceneFromText("Bench", "{\"objects\": [" + objects + "]}", "Bench.json",
                                    &err)) {
        state.SkipWithError(err.c_str());
        runtime::Destroy();
        return;
    }
    for (int i = 0; withAudio && i < 3; ++i)
        scenes::FindObject("Audio" + std::to_string(i))->GetComponent<AudioSource>()->Play();

    const float dt = 1.0f / 60.0f;
    // 60 frames of 1/60 s make one second, twice a particle's 0.5 s life, so births and deaths are
    // in balance before counting begins.
    for (int i = 0; i < 60; ++i) runtime::Frame(dt);  // pools full, buffers at their size

    // Counted around each frame only: the benchmark loop itself may allocate.
    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = test::AllocationCount();
        runtime::Frame(dt);
        allocations += test::AllocationCount() - before;
        ++frames;
    }

    // Evidence that the load was really there, taken while the scene still exists: ten full pools
    // give 10 x 200 = 2,000 particles, and three running sources give 3, each IsPlaying adding 0
    // or 1.
    int live = 0;
    for (int i = 0; i < 10; ++i)
        live += scenes::FindObject("Fx" + std::to_string(i))
                    ->GetComponent<ParticleEmitter>()
                    ->ParticleCount();
    int playing = 0;
    for (int i = 0; withAudio && i < 3; ++i)
        playing += scenes::FindObject("Audio" + std::to_string(i))
                       ->GetComponent<AudioSource>()
                       ->IsPlaying();
    runtime::Destroy();

    state.counters["particles"] = live;
    state.counters["audioPlaying"] = playing;
    // A run without a measured frame reports 0 instead of dividing by zero.
    state.counters["allocsPerFrame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    // The label carries the raw total, since a rare allocation almost vanishes in the average: 1
    // in 10,000 frames is 0.0001.
    if (allocations > 0)
        state.SetLabel("ALLOCATES: " + std::to_string(allocations) + " allocations in " +
                       std::to_string(frames) + " frames");
}

// Shares everything but the audio sources with the benchmark below, so the gap between their times
// is the cost of audio.
void BM_ParticleFrame(benchmark::State& state) {
    RunFrames(state, false);
}
void BM_ParticleAndAudioFrame(benchmark::State& state) {
    RunFrames(state, true);
}
BENCHMARK(BM_ParticleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticleAndAudioFrame)->Unit(benchmark::kMicrosecond);

// 20 animators, each writing position, rotation, scale, colour, sprite and shown-state tracks on
// three children, switching between two states every 10 frames (headless: no drawing).
void BM_AnimatorFrame(benchmark::State& state) {
    // The runtime's asset root. It is declared before the runtime is created so that the folder
    // outlasts it.
    const test::TempFolder root;
    for (const char* name : {"a", "b"})
        root.Write("sprites/" + std::string(name) + ".svg",
                   R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"></svg>)");
    // Returns six track objects for one node, joined by commas but without the enclosing brackets,
    // so that the results for several nodes can be chained into one array.
    auto tracks = [](const char* path) {
        // The opening shared by the six tracks; it stops right after the property key, and each
        // piece below supplies the property's name and its keys.
        const std::string p = std::string(R"({"path": ")") + path + R"(", "property": )";
        return p + R"("positionX", "keys": [[0, 0], [0.5, 1], [1, 0]]}, )" + p +
               R"("rotation", "keys": [[0, 0], [1, 45]]}, )" + p +
               R"("scaleY", "keys": [[0, 1], [1, 2]]}, )" + p +
               R"("colorA", "keys": [[0, 1], [1, 0]]}, )" + p +
               R"("sprite", "keys": [[0, "a"], [0.5, "b"]]}, )" + p +
               R"("active", "keys": [[0, true], [0.7, false]]})";
    };
    // 3 nodes x 6 tracks = 18 tracks, used by both states. B/C is the path to C under B, and must
    // match the nesting of the scene's children below.
    const std::string all = tracks("A") + ", " + tracks("B") + ", " + tracks("B/C");
    root.Write("animations/bench.json",
               R"({"states": [{"name": "Wave", "length": 1, "loop": true, "tracks": [)" + all +
                   R"(]}, {"name": "Nod", "length": 1, "tracks": [)" + all + "]}]}");

    RuntimeConfig config;
    config.assetRoot = root.Path();
    std::string err;
    if (!runtime::Create(config, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    std::string objects;
    const char* renderer = R"("components": [{"type": "SpriteRenderer"}])";
    for (int i = 0; i < 20; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "Char)" + std::to_string(i) +
                   R"(", "components": [{"type": "Animator", "fields": {
                       "controller": "animations/bench.json", "defaultState": "Wave"}}],
                   "children": [{"name": "A", )" +
                   renderer + R"(}, {"name": "B", )" + renderer +
                   R"(, "children": [{"name": "C", )" + renderer + "}]}]}";
    if (!runtime::LoadSceneFromText("Bench", "{\"objects\": [" + objects + "]}", "Bench.json",
                                    &err)) {
        state.SkipWithError(err.c_str());
        runtime::Destroy();
        return;
    }
    std::vector<Animator*> animators;
    // Looked up once here, so that neither the search nor the building of names is timed or
    // counted in the loop.
    for (int i = 0; i < 20; ++i)
        animators.push_back(
            scenes::FindObject("Char" + std::to_string(i))->GetComponent<Animator>());
    const float dt = 1.0f / 60.0f;
    // About one second, the full length of Wave, so its keys at 0.5 and 0.7 have been passed
    // before measuring.
    for (int i = 0; i < 60; ++i) runtime::Frame(dt);

    uint64_t allocations = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const uint64_t before = test::AllocationCount();
        // Nod on frames 0, 20, 40 and Wave on 10, 30, 50. The warm-up leaves Wave running, so the
        // first call is already a real switch. Play sits inside the counted span, so what a switch
        // allocates shows too.
        if (frames % 10 == 0)
            for (Animator* a : animators) a->Play(frames % 20 == 0 ? "Nod" : "Wave");
        runtime::Frame(dt);
        allocations += test::AllocationCount() - before;
        ++frames;
    }
    runtime::Destroy();
    state.counters["allocsPerFrame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (allocations > 0)
        state.SetLabel("ALLOCATES: " + std::to_string(allocations) + " allocations in " +
                       std::to_string(frames) + " frames");
}
BENCHMARK(BM_AnimatorFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace salon
