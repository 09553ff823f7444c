// 1,000 textured sprites drawn by the runtime in a window at 1920x1080, every frame: the small
// sprites (at most 160 pixels a side) of one page of the art build's 1080 atlas, in turn, each
// turning at its own speed about its pivot, at half their size (about 60 pixels a side on
// screen). One iteration is one runtime frame: updates, drawing and the present, with vsync off.
//
// bench/draw-sprites.sh runs it beside the same sprites drawn by two other programs; it sets
// SALON_DRAW_PLAN to a file where this benchmark writes what it draws (the atlas page and, per
// sprite, its place in the page, pivot, centre and turning), which those programs read.
//
// Needs a display (a window); run under xvfb-run where there is none.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/backends/RenderDevice.h"

namespace salon {
namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr float kPixelsPerUnit = 108;  // the main camera shows 10 units of height
constexpr int kLargestSide = 160;
constexpr float kRadToDeg = 57.2957795f;
constexpr float kScale = 0.5f;

struct PlannedSprite {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;  // in the page, pixels
    float pivotX = 0.5f, pivotY = 0.5f;       // fractions from the lower-left corner
    float centreX = 0, centreY = 0;           // the pivot on screen, pixels from the top-left
    float angle = 0, spin = 0;                // radians, counter-clockwise; per frame
};

struct Plan {
    std::string page;
    std::vector<PlannedSprite> sprites;
};

// The page with the most small sprites, and `count` sprites cycling through them.
bool MakePlan(int count, Plan* plan, std::string* error) {
    const std::string folder = std::string(SALON_BUILT_ASSETS_DIR) + "/atlases/1080";
    std::ifstream in(folder + "/index.json");
    nlohmann::json index = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (index.is_discarded() || !index.contains("sprites") || !index.contains("pages")) {
        *error = "no readable atlas index in " + folder + ": build the game first";
        return false;
    }
    std::vector<std::vector<PlannedSprite>> byPage(index["pages"].size());
    for (auto it = index["sprites"].begin(); it != index["sprites"].end(); ++it) {
        const nlohmann::json& e = it.value();
        PlannedSprite s;
        s.name = it.key();
        s.x = e["x"];
        s.y = e["y"];
        s.width = e["width"];
        s.height = e["height"];
        s.pivotX = e["pivot"][0];
        s.pivotY = e["pivot"][1];
        if (s.width <= kLargestSide && s.height <= kLargestSide)
            byPage[e["page"].get<size_t>()].push_back(s);
    }
    size_t best = 0;
    for (size_t p = 0; p < byPage.size(); ++p)
        if (byPage[p].size() > byPage[best].size()) best = p;
    if (byPage[best].empty()) {
        *error = "no small sprites in " + folder;
        return false;
    }
    plan->page = folder + "/" + index["pages"][best]["file"].get<std::string>();
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        PlannedSprite s = byPage[best][static_cast<size_t>(i) % byPage[best].size()];
        s.centreX = 40 + next() * (kWidth - 80);
        s.centreY = 40 + next() * (kHeight - 80);
        s.angle = next() * 6.2831853f;
        s.spin = 0.01f + next() * 0.04f;
        plan->sprites.push_back(s);
    }
    return true;
}

// A line for the page, one for the screen, then one a sprite: x y width height pivotX pivotY
// centreX centreY angle spin scale.
void WritePlan(const Plan& plan, const std::string& path) {
    std::ofstream out(path);
    out << "page " << plan.page << "\n";
    out << "screen " << kWidth << " " << kHeight << "\n";
    for (const PlannedSprite& s : plan.sprites)
        out << "sprite " << s.x << " " << s.y << " " << s.width << " " << s.height << " "
            << s.pivotX << " " << s.pivotY << " " << s.centreX << " " << s.centreY << " " << s.angle
            << " " << s.spin << " " << kScale << "\n";
}

std::string SceneOf(const Plan& plan) {
    // Cleared to black, as the programs it is compared with clear.
    std::string objects =
        R"({"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", )"
        R"("fields": {"backgroundColor": "#000000"}}]})";
    int order = 0;
    for (const PlannedSprite& s : plan.sprites) {
        const float x = (s.centreX - kWidth * 0.5f) / kPixelsPerUnit;
        const float y = (kHeight * 0.5f - s.centreY) / kPixelsPerUnit;
        objects += R"(, {"name": "S)" + std::to_string(order) + R"(", "position": [)" +
                   std::to_string(x) + ", " + std::to_string(y) + R"(], "scale": [)" +
                   std::to_string(kScale) + ", " + std::to_string(kScale) +
                   R"(], "components": [{"type": "SpriteRenderer", "fields": {"sprite": ")" +
                   s.name + R"(", "sortingOrder": )" + std::to_string(order) + "}}]}";
        ++order;
    }
    return "{\"objects\": [" + objects + "]}";
}

void BM_WindowSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::string err;
    Plan plan;
    if (!MakePlan(count, &plan, &err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    if (const char* out = std::getenv("SALON_DRAW_PLAN")) WritePlan(plan, out);

    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the figure is the drawing, not the refresh
    std::unique_ptr<RenderDevice> device = CreateWindowDevice(kWidth, kHeight, "Sprites", &err);
    if (!device) {
        state.SkipWithError(("no window: " + err).c_str());
        return;
    }
    RuntimeConfig config;
    config.width = device->Width();
    config.height = device->Height();
    config.headless = false;
    config.device = device.get();
    config.spriteAtlases = true;
    if (!runtime::Create(config, &err) ||
        !runtime::LoadSceneFromText("Sprites", SceneOf(plan), "Sprites.json", &err)) {
        state.SkipWithError(err.c_str());
        if (runtime::Exists()) runtime::Destroy();
        return;
    }
    std::vector<Transform*> nodes;
    for (int i = 0; i < count; ++i)
        nodes.push_back(&scenes::FindObject("S" + std::to_string(i))->Node());

    int64_t frame = 0;
    auto turn = [&] {
        for (int i = 0; i < count; ++i) {
            const PlannedSprite& s = plan.sprites[static_cast<size_t>(i)];
            nodes[static_cast<size_t>(i)]->SetLocalRotation(
                Quaternion::FromZ((s.angle + s.spin * static_cast<float>(frame)) * kRadToDeg));
        }
        runtime::Frame(1.0f / 60.0f);
        ++frame;
    };
    for (int i = 0; i < 30; ++i) turn();  // the page is a texture, buffers at their size
    for (auto _ : state) turn();
    state.counters["sprites"] = count;
    runtime::Destroy();
}
BENCHMARK(BM_WindowSprites)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace salon
