// Draws hidden behind an opaque sprite that fills a camera's view are left out: the picture is
// the same to the pixel as with every sprite drawn (and, in a window, with opaque sprites
// blended), and the atlas pages of what is hidden, sprites and drawables, are never loaded
// headless. A cover that is turned, tinted, see-through, too small, mirrored into copies, or in
// a later camera hides what it must and nothing more.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "platform/backends/sdl/SdlRenderDevice.h"
#include "platform/runtime/World.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestSvg.h"

namespace salon {
namespace {

// A ring: see-through in its middle and at its corners, so never opaque.
std::string RingSvg(int px) {
    const std::string s = std::to_string(px), r = std::to_string(px / 2);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
           "\" viewBox=\"0 0 " + s + " " + s + "\"><circle cx=\"" + r + "\" cy=\"" + r + "\" r=\"" +
           r + "\" fill=\"none\" stroke=\"#00ff00\" stroke-width=\"20\"/></svg>";
}

// The covering object: where it is, its sprite and the renderer's other fields, and a second
// camera's fields when it is drawn by one of its own at x 100.
struct Cover {
    const char* name;
    const char* place;     // the object's "scale", "rotation", "position"
    const char* sprite;    // of the cover/ folder
    int order;             // its sorting order: the room and the interface picture are at 0
    const char* renderer;  // further SpriteRenderer fields, or ""
    const char* camera;    // the second camera's further fields; null for none
    bool hides;            // the sprite and the picture behind the cover are not drawn
};

class WorldHidingTest : public test::RuntimeFixture, public ::testing::WithParamInterface<bool> {
protected:
    WorldHidingTest() {
        withDevice = true;
        inWindow = GetParam();
        config.width = 800;
        config.height = 400;  // 40 px a unit: the main camera shows x -10..10, y -5..5
        config.assetRoot = _assets.Path();
        config.builtAssetRoot = _assets.Path("built");
        config.spriteAtlases = true;
        // Every folder on pages of its own (one 100-pixel sprite fills a 128-pixel page).
        _assets.Write("sprites/back/room.svg", test::SolidSvg(250, 250, "#ff0000"));
        _assets.Write("sprites/backui/dot.svg", test::SolidSvg(250, 250, "#0000ff"));
        _assets.Write("sprites/cover/wall.svg", test::QuartersSvg(250));
        _assets.Write("sprites/cover/ring.svg", RingSvg(250));
        _assets.Write("sprites/front/star.svg", test::SolidSvg(100, 100, "#ffff00"));
        const std::string cmd = std::string(SALON_BINARY_DIR) + "/salon_atlas --sprites " +
                                _assets.Path("sprites") + " --out " +
                                _assets.Path("built/atlases/720") + " --ppu 40 --page 128";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }

    // The scene with `cover` over a room, a picture of the interface kind and a star in front.
    std::string Scene(const Cover& cover) const {
        return std::string(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
              "backgroundColor": "#808080"}}]},
            {"name": "Room", "scale": [8, 4], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "back/room"}}]},
            {"name": "Dot", "position": [3, 2], "components": [
              {"type": "UiRect", "fields": {"size": [100, 100]}},
              {"type": "UiImage", "fields": {"sprite": "backui/dot"}}]},
            {"name": "Star", "position": [2, 1], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "front/star", "sortingOrder": 2}}]},
            {"name": "Cover", )") +
               cover.place + R"(, "components": [{"type": "SpriteRenderer", "fields": {
              "sprite": "cover/)" +
               cover.sprite + R"(", "sortingOrder": )" + std::to_string(cover.order) +
               cover.renderer + "}}]}" +
               (cover.camera ? std::string(R"(, {"name": "Later", "position": [100, 0],
              "components": [{"type": "Camera", "fields": {"depth": 1,
              "clearFlags": "Nothing")") +
                                   cover.camera + "}}]}"
                             : std::string()) +
               "]}";
    }
    // A runtime of its own for one picture: its pages load afresh.
    void Run(const Cover& cover, bool hiding, test::PngPixels* picture) {
        runtime::Destroy();
        config.hideCoveredDraws = hiding;
        if (auto* sdl = dynamic_cast<SdlRenderDevice*>(config.device)) sdl->SetOpaqueDraws(hiding);
        std::string err;
        ASSERT_TRUE(runtime::Create(config, &err)) << err;
        ASSERT_NO_FATAL_FAILURE(LoadText(Scene(cover)));
        Frames(2);
        const std::string path = _assets.Path("frame.png");
        ASSERT_TRUE(runtime::Screenshot(path, &err)) << err;
        ASSERT_TRUE(picture->Read(path, &err)) << err;
    }
    bool PageLoadedFor(const char* object) {
        const Sprite* s = nullptr;
        GameObject* o = Find(object);
        if (auto* r = o->GetComponent<SpriteRenderer>()) s = r->sprite;
        if (auto* image = o->GetComponent<UiImage>()) s = image->sprite;
        EXPECT_NE(s, nullptr) << object;
        return s && World::Get().Atlas()->PageLoaded(s->_atlasPage);
    }

    test::TempFolder _assets;
};

TEST_P(WorldHidingTest, WhatAnOpaqueSpriteHidesIsNotDrawnAndThePictureStaysTheSame) {
    // The wall is 2.5 units square: scaled by 10 it is 25 units, over the view's 20 x 10.
    const Cover cases[] = {
        {"over the whole view", R"("scale": [10, 10])", "wall", 1, "", nullptr, true},
        {"exactly the view, edges on the screen's", R"("scale": [8, 4])", "wall", 1, "", nullptr,
         true},
        {"tinted, at full alpha", R"("scale": [10, 10])", "wall", 1,
         R"(, "color": [1, 0.5, 0.25, 1])", nullptr, true},
        {"see-through tint", R"("scale": [10, 10])", "wall", 1, R"(, "color": [1, 1, 1, 0.5])",
         nullptr, false},
        {"turned, still over the view's corners", R"("rotation": 45, "scale": [10, 10])", "wall", 1,
         "", nullptr, true},
        {"turned, its edges cut the view's corners", R"("rotation": 45, "scale": [8, 8])", "wall",
         1, "", nullptr, false},
        {"a little narrower than the view", R"("scale": [7.9, 4])", "wall", 1, "", nullptr, false},
        {"mirrored by its scale and flipped", R"("scale": [-10, 10])", "wall", 1,
         R"(, "flipX": true)", nullptr, true},
        {"mirrored copies that only together fill the view", R"("scale": [3, 4])", "wall", 1,
         R"(, "mirrorPastEdges": true)", nullptr, false},
        {"a picture with see-through pixels", R"("scale": [10, 10])", "ring", 1, "", nullptr,
         false},
        {"behind what it would cover", R"("scale": [10, 10])", "wall", -1, "", nullptr, false},
        {"in a later camera over the whole screen", R"("position": [100, 0], "scale": [10, 10])",
         "wall", 1, "", "", true},
        {"in a later camera over half the screen", R"("position": [100, 0], "scale": [10, 10])",
         "wall", 1, "", R"(, "viewportSize": [0.5, 1])", false},
    };
    for (const Cover& c : cases) {
        SCOPED_TRACE(c.name);
        test::PngPixels drawnAll, hidden;
        ASSERT_NO_FATAL_FAILURE(Run(c, false, &drawnAll));
        ASSERT_NO_FATAL_FAILURE(Run(c, true, &hidden));
        if (!GetParam()) {
            // In a window the background decoding loads every loaded sprite's page anyway.
            EXPECT_EQ(PageLoadedFor("Room"), !c.hides) << "the room's page";
            EXPECT_EQ(PageLoadedFor("Dot"), !c.hides) << "the interface picture's page";
            // A later camera's cover hides the whole main camera, the star with it.
            EXPECT_EQ(PageLoadedFor("Star"), !c.camera || !c.hides) << "in front of the cover";
        }
        ASSERT_EQ(hidden.rgba.size(), drawnAll.rgba.size());
        int differing = 0;
        for (size_t i = 0; i < hidden.rgba.size(); ++i)
            differing += hidden.rgba[i] != drawnAll.rgba[i];
        EXPECT_EQ(differing, 0) << "the picture changed";
        if (!c.camera) {
            EXPECT_EQ(hidden.At(480, 160), (test::Rgb{255, 255, 0})) << "the star";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drawing, WorldHidingTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InWindow" : "Headless"; });

}  // namespace
}  // namespace salon
