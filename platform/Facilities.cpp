// The process-wide facilities game code reaches through free functions: log, random, time,
// input, screen, scenes, physics queries.
#include <cstdio>
#include <string>

#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/runtime/World.h"

namespace salon {

// ---- log
namespace {
// Writes by length, since a string_view need not end in a null character.
void StderrSink(void*, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
// Never null, because SetLogSink puts the default in place of a null sink; Log therefore calls it
// unchecked.
LogSink g_sink = &StderrSink;
void* g_sinkContext = nullptr;
}  // namespace

void Log(std::string_view line) {
    g_sink(g_sinkContext, line);
    if (trace::Enabled()) trace::Event("log", {{"text", line}});
}

// Also works while no World exists: the failure then goes to the log as a single line.
void ReportFailure(std::string_view where, std::string_view what) {
    if (World* w = World::TryGet())
        w->ReportFailure(where, what);
    else
        Log("failure in " + std::string(where) + ": " + std::string(what));
}

// A null sink restores stderr and drops the context with it.
void SetLogSink(LogSink sink, void* context) {
    g_sink = sink ? sink : &StderrSink;
    g_sinkContext = sink ? context : nullptr;
}

// ---- random: xoshiro128** seeded by splitmix64, identical on every platform
namespace {
// The state must not become all zero, or the generator would return zero forever. These starting
// values let numbers be drawn before Seed, in the same sequence on each run.
uint32_t g_rng[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x2B7E1516u};
// k must lie in 1 to 31: with 0 the right shift would be by 32 bits, which is undefined. The
// callers here use 7 and 11.
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
uint32_t Next() {
    // The result comes from the state before it advances, so this must precede the updates below.
    uint32_t result = Rotl(g_rng[1] * 5, 7) * 9;
    // Saved now because g_rng[1] is changed before t is mixed in; the order of these steps defines
    // the sequence.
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
// Each state word takes the low half of one mixed 64-bit step, so even nearby seeds, or 0, give
// well-spread states. The same seed restarts the same sequence.
void Seed(uint64_t seed) {
    for (uint32_t& s : g_rng) {
        seed += 0x9E3779B97F4A7C15ull;
        uint64_t z = seed;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = static_cast<uint32_t>(z ^ (z >> 31));
    }
}
// Scales a 32-bit draw by the span and keeps the upper half, avoiding a division. For Range(0,
// 10), a draw of 0x80000000 gives 0x500000000, which shifts down to 5. An empty or reversed range
// returns minInclusive without drawing, so the sequence does not advance.
int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Subtracts in 64 bits because the span may not fit in int32_t: from the lowest to the highest
    // value it is 4294967295.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive +
                                static_cast<int64_t>((uint64_t{Next()} * span) >> 32));
}
float Range(float min, float max) {
    // Keeps the top 24 bits, which a float holds exactly. Dividing by 2^24 - 1 lets u reach 1, so
    // unlike the integer version the upper bound can come up.
    float u =
        static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);  // 0..1 inclusive
    return min + (max - min) * u;
}
}  // namespace random

// ---- time
namespace time {
float DeltaTime() {
    return World::Get().deltaTime;
}
float UnscaledDeltaTime() {
    return World::Get().unscaledDeltaTime;
}
float TimeScale() {
    return World::Get().timeScale;
}
// Negative scales are stored as 0.
void SetTimeScale(float scale) {
    World::Get().timeScale = scale < 0 ? 0 : scale;
}
double GameTime() {
    return World::Get().gameTime;
}
double RealTime() {
    return World::Get().realTime;
}
uint64_t FrameCount() {
    return World::Get().frameCount;
}
}  // namespace time

// ---- input
namespace input {
bool PointerPressed() {
    return World::Get().pointerPressed;
}
bool PointerHeld() {
    return World::Get().pointerHeld;
}
bool PointerReleased() {
    return World::Get().pointerReleased;
}
Vector2 PointerScreenPosition() {
    return World::Get().pointerScreen;
}
Vector3 PointerWorldPosition() {
    World& w = World::Get();
    Camera* cam = w.MainCamera();
    if (!cam) return {};
    Vector2 s = w.pointerScreen;
    return cam->ScreenToWorldPoint({s.x, s.y, 0});
}
bool KeyPressed(Key key) {
    int k = static_cast<int>(key);
    // The bounds are tested before the array is indexed, so a value outside the enum reads as not
    // pressed.
    return k >= 0 && k < static_cast<int>(Key::Count) && World::Get().keysPressed[k];
}
}  // namespace input

namespace screen {
int Width() {
    return World::Get().screenWidth;
}
int Height() {
    return World::Get().screenHeight;
}
}  // namespace screen

// ---- scenes
GameObject* Scene::Find(std::string_view path) const {
    // Builds the full path of each object until one matches, so the cost grows with the scene.
    // Where paths repeat, the first in scene order wins.
    for (auto& o : _objects)
        if (o->Path() == path) return o.get();
    return nullptr;
}

namespace scenes {
void Load(std::string_view name) {
    World::Get().RequestLoad(std::string(name));
}
const std::string& ActiveName() {
    // Static, so that the returned reference outlives the call when no scene is active.
    static const std::string none;
    Scene* s = World::Get().ActiveScene();
    return s ? s->Name() : none;
}
void AddLoadedHandler(LoadedHandler handler, void* context) {
    World::Get().loadedHandlers.emplace_back(handler, context);
}
void RemoveLoadedHandler(LoadedHandler handler, void* context) {
    // Handler and context together identify an entry: both must match, and equal duplicates all go
    // at once. Does nothing when the World is already gone.
    if (World* w = World::TryGet()) std::erase(w->loadedHandlers, std::make_pair(handler, context));
}
void KeepAcrossLoads(GameObject& object) {
    World::Get().KeepAcrossLoads(object);
}
void Destroy(GameObject& object) {
    World::Get().DestroyLater(object);
}
// Objects waiting for destruction are left out even with includeHidden. Matching uses IsA, so one
// object can contribute several components. The pointers are not owned and last only as long as
// their objects.
std::vector<Component*> FindAll(const TypeInfo& type, bool includeHidden) {
    std::vector<Component*> out;
    World::Get().ForEachObject([&](GameObject& o) {
        if (o.PendingDestroy()) return;
        if (!includeHidden && !o.ActiveInHierarchy()) return;
        for (auto& c : o.Components())
            if (c->Type().IsA(type)) out.push_back(c.get());
    });
    return out;
}
GameObject* FindObject(std::string_view path) {
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject& o) {
        // The walk goes on after a match; testing found first keeps the earliest object and saves
        // building further paths.
        if (!found && o.Path() == path) found = &o;
    });
    return found;
}
}  // namespace scenes

namespace physics2d {
Collider2D* PointQuery(Vector2 world) {
    return World::Get().PointQuery(world);
}
}  // namespace physics2d

}  // namespace salon
