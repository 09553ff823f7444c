// What the world cameras draw, read back from a screenshot: sprites with their full transform
// (turned, stretched, mirrored, flat), in sorting order, a second camera's viewport on top, and
// pictures shown through an oval mask. Every case runs with sprites rasterised one by one and
// with sprites from an atlas made by the art build's packer from the same files, which must draw
// the same, and each of those on the software device and in a window, where sprites sharing a
// texture are drawn by batches.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestSvg.h"

namespace salon {
namespace {

using test::Rgb;

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kGrey{128, 128, 128}, kInset{0, 128, 128};

struct Drawing {
    bool atlas;
    bool window;
};
void PrintTo(const Drawing& d, std::ostream* os) {
    *os << (d.atlas ? "atlas" : "one by one") << (d.window ? ", in a window" : "");
}

class WorldRenderTest : public test::RuntimeFixture, public ::testing::WithParamInterface<Drawing> {
protected:
    WorldRenderTest() {
        withDevice = true;
        inWindow = GetParam().window;
        config.width = 800;
        config.height = 400;  // 40 px a unit with an orthographic size of 5
        _assets.Write("sprites/quarters.svg", test::QuartersSvg(100));
        _assets.Write("sprites/red.svg", test::SolidSvg(100, 100, "#ff0000"));
        _assets.Write("sprites/blue.svg", test::SolidSvg(100, 100, "#0000ff"));
        config.assetRoot = _assets.Path();
        if (GetParam().atlas) {
            // The 720 tier (the smallest, for a 400-pixel screen) at 40 px a unit, as drawn.
            config.spriteAtlases = true;
            config.builtAssetRoot = _assets.Path("built");
            const std::string cmd = std::string(SALON_BINARY_DIR) + "/salon_atlas --sprites " +
                                    _assets.Path("sprites") + " --out " +
                                    _assets.Path("built/atlases/720") + " --ppu 40";
            EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        }
    }
    void SetUp() override {
        RuntimeFixture::SetUp();
        if (IsSkipped()) return;
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
              "backgroundColor": "#808080"}}]},
            {"name": "Inset", "position": [100, 0], "components": [{"type": "Camera", "fields": {
              "orthographicSize": 1, "depth": 1, "backgroundColor": "#008080",
              "viewportPosition": [0.75, 0.5], "viewportSize": [0.25, 0.5]}}]},
            {"name": "Plain", "position": [-8, 3], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "quarters"}}]},
            {"name": "Turned", "position": [-5, 2.5], "rotation": 90, "scale": [2, 1], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "quarters"}}]},
            {"name": "Parent", "position": [-2, 3], "rotation": 180, "scale": [1, 1, 0],
             "children": [{"name": "Flipped", "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "quarters", "flipX": true}}]}]},
            {"name": "Mirrored", "position": [1, 3], "scale": [1, -1], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "quarters"}}]},
            {"name": "High", "position": [-8, -2], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "red", "sortingOrder": 2}}]},
            {"name": "Low", "position": [-7.5, -2], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "blue", "sortingOrder": 1}}]},
            {"name": "EqualFirst", "position": [-5, -2], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "blue"}}]},
            {"name": "EqualLater", "position": [-4.5, -2], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "red"}}]},
            {"name": "Hidden", "active": false, "position": [-2, -2], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "red"}}]},
            {"name": "Off", "position": [0, -2], "components": [
              {"type": "SpriteRenderer", "enabled": false, "fields": {"sprite": "red"}}]},
            {"name": "Clear", "position": [2, -2], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "red", "color": [1, 1, 1, 0]}}]},
            {"name": "Far", "position": [100, 0], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "red"}}]},
            {"name": "UnderInset", "position": [8, 0.5], "scale": [4, 4], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "blue"}}]},
            {"name": "SoftOval", "position": [4, -3.5], "scale": [1, -1], "components": [
              {"type": "UiRect", "fields": {"size": [200, 100]}},
              {"type": "UiImage", "fields": {"sprite": "red", "ovalMask": true,
                                             "maskSoftness": 0.5}}]},
            {"name": "HardOval", "position": [-6, -4], "components": [
              {"type": "UiRect", "fields": {"size": [200, 100]}},
              {"type": "UiImage", "fields": {"sprite": "red", "ovalMask": true,
                                             "maskSoftness": 0}}]}]})");
        Frames(1);
        Shoot();
    }
    void Shoot() {
        std::string path = _assets.Path("frame.png"), error;
        ASSERT_TRUE(runtime::Screenshot(path, &error)) << error;
        ASSERT_TRUE(_frame.Read(path, &error)) << error;
    }
    // The colour at a world point of the main camera, snapped to the test colours.
    Rgb At(float x, float y) {
        int px = static_cast<int>(400 + x * 40), py = static_cast<int>(200 - y * 40);
        if (px < 0 || py < 0 || px >= _frame.width || py >= _frame.height) return {-1, -1, -1};
        return _frame.At(px, py);
    }

    test::TempFolder _assets;
    test::PngPixels _frame;
};

TEST_P(WorldRenderTest, APlainSpriteShowsItsQuartersUpright) {
    EXPECT_EQ(At(-8.25f, 3.25f), kRed);
    EXPECT_EQ(At(-7.75f, 3.25f), kGreen);
    EXPECT_EQ(At(-8.25f, 2.75f), kBlue);
    EXPECT_EQ(At(-7.75f, 2.75f), kYellow);
    EXPECT_EQ(At(-8.6f, 3), kGrey) << "one unit wide";
}

TEST_P(WorldRenderTest, TurnedAndStretchedAlongItsOwnAxes) {
    // Turned a quarter to the left and stretched to two units along its own x: the red quarter
    // (left, top) is now at the bottom left, and the sprite is two units high, one wide.
    EXPECT_EQ(At(-5.25f, 2.0f), kRed);
    EXPECT_EQ(At(-5.25f, 3.0f), kGreen);
    EXPECT_EQ(At(-4.75f, 2.0f), kBlue);
    EXPECT_EQ(At(-4.75f, 3.0f), kYellow);
    EXPECT_EQ(At(-5.25f, 3.4f), kGreen) << "two units high";
    EXPECT_EQ(At(-5.65f, 2.5f), kGrey) << "one unit wide";
}

TEST_P(WorldRenderTest, FlipXUnderAFlatTurnedParent) {
    // Turned half round by a parent with depth scale 0, then flipped: red at the bottom left.
    EXPECT_EQ(At(-2.25f, 2.75f), kRed);
    EXPECT_EQ(At(-1.75f, 2.75f), kGreen);
    EXPECT_EQ(At(-2.25f, 3.25f), kBlue);
    EXPECT_EQ(At(-1.75f, 3.25f), kYellow);
}

TEST_P(WorldRenderTest, NegativeScaleMirrors) {
    EXPECT_EQ(At(0.75f, 2.75f), kRed);
    EXPECT_EQ(At(1.25f, 3.25f), kYellow);
}

TEST_P(WorldRenderTest, SortingOrderThenSceneOrderDecideWhatIsInFront) {
    EXPECT_EQ(At(-7.75f, -2), kRed) << "order 2 over order 1 listed later";
    EXPECT_EQ(At(-7.2f, -2), kBlue);
    EXPECT_EQ(At(-4.75f, -2), kRed) << "equal orders: the later one in front";
    EXPECT_EQ(At(-5.3f, -2), kBlue);

    Find("High")->GetComponent<SpriteRenderer>()->sortingOrder = 0;
    Frames(1);
    Shoot();
    EXPECT_EQ(At(-7.75f, -2), kBlue);
}

TEST_P(WorldRenderTest, HiddenDisabledAndTransparentSpritesAreNotDrawn) {
    EXPECT_EQ(At(-2, -2), kGrey);
    EXPECT_EQ(At(0, -2), kGrey);
    EXPECT_EQ(At(2, -2), kGrey);
    Find("Hidden")->SetActive(true);
    Find("Off")->GetComponent<SpriteRenderer>()->SetEnabled(true);
    Frames(1);
    Shoot();
    EXPECT_EQ(At(-2, -2), kRed);
    EXPECT_EQ(At(0, -2), kRed);
}

TEST_P(WorldRenderTest, TheDepthOneCameraDrawsItsStretchOverItsViewport) {
    // Viewport: the right quarter of the screen, upper half (x 5..10, y 0..5 of the main view),
    // showing x 99..101, y -1..1 at 100 px a unit.
    EXPECT_EQ(At(7.5f, 2.5f), kRed) << "the far sprite in the middle of the inset";
    EXPECT_EQ(At(5.3f, 0.3f), kInset) << "the inset's own background";
    EXPECT_EQ(At(7.5f, -0.5f), kBlue) << "the main view below the inset";
}

TEST_P(WorldRenderTest, ACameraWhoseViewportIsUnderAPixelWideDrawsNothing) {
    // A sliver down the middle of the screen: unclipped, the inset's picture of the far sprite
    // would spread far beyond it, over the main view.
    Camera* inset = Find("Inset")->GetComponent<Camera>();
    inset->viewportPosition = {0.5f, 0};
    inset->viewportSize = {0.001f, 1};
    Frames(1);
    Shoot();
    for (float x : {-1.0f, -0.2f, 0.2f, 1.0f}) EXPECT_EQ(At(x, 0.5f), kGrey) << "at x " << x;
}

TEST_P(WorldRenderTest, AnOvalMaskShowsThePictureOnlyInsideItsEllipse) {
    // Both ovals are 2 x 1 units; the soft one (mirrored, as the camera picture is) fades over
    // the outer half of its radius, the hard one has a sharp edge.
    struct Case {
        float x, y;
        const char* where;
        bool red, grey;  // pure picture, pure background (neither: blended)
    } cases[] = {
        {4, -3.5f, "soft centre", true, false},
        {4.4f, -3.5f, "soft, inside the opaque core", true, false},
        {4.75f, -3.5f, "soft, in the fading band", false, false},
        {4.9f, -3.1f, "soft, a corner of its quad", false, true},
        {-6, -4, "hard centre", true, false},
        {-5.1f, -4, "hard, just inside the edge", true, false},
        {-6.9f, -3.6f, "hard, a corner of its quad", false, true},
        {-6, -3.6f, "hard, just inside at the top", true, false},
    };
    for (const Case& c : cases) {
        const Rgb got = At(c.x, c.y);
        EXPECT_EQ(got == kRed, c.red) << c.where << " " << got;
        EXPECT_EQ(got == kGrey, c.grey) << c.where << " " << got;
        if (!c.red && !c.grey) {
            EXPECT_GT(got.r, kGrey.r) << c.where << " " << got;
            EXPECT_LT(got.g, kGrey.g) << c.where << " " << got;
        }
    }
}

// Atlas sprites with transparent margins, drawn from their outlines and, with the outlines taken
// out of the atlas index, from their rectangles: the pictures are the same. In a window the
// outlines are drawn (a polygon samples its texture there as the rectangle would); the software
// device copies upright rectangles with a filtered blit but rasterises other triangles itself, so
// it keeps the rectangles and draws exactly the same.
class SpriteOutlineDrawingTest : public test::RuntimeFixture,
                                 public ::testing::WithParamInterface<bool> {
protected:
    SpriteOutlineDrawingTest() {
        config.width = 800;
        config.height = 400;
        config.assetRoot = _assets.Path();
        config.builtAssetRoot = _assets.Path("built");
        config.spriteAtlases = true;
        const auto svg = [](const std::string& body) {
            return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                   "viewBox=\"0 0 100 100\">" +
                   body + "</svg>";
        };
        // Sharp colour edges inside each picture show a texel taken from the wrong place.
        _assets.Write("sprites/bead.svg",
                      svg("<circle cx=\"55\" cy=\"50\" r=\"35\" fill=\"#e03030\"/>"
                          "<path d=\"M55,15 A35,35 0 0 1 55,85 Z\" fill=\"#3050e0\"/>"
                          "<circle cx=\"45\" cy=\"35\" r=\"12\" fill=\"#30d050\"/>"));
        _assets.Write("sprites/band.svg",
                      svg("<polygon points=\"10,80 80,10 92,22 22,92\" fill=\"#f0c020\" "
                          "fill-opacity=\"0.6\"/><polygon points=\"30,70 70,30 74,34 34,74\" "
                          "fill=\"#202080\"/>"));
        // Its visible pixels run into three of its edges and two corners.
        _assets.Write("sprites/wedge.svg",
                      svg("<polygon points=\"0,0 100,100 0,100\" fill=\"#a040c0\"/>"
                          "<polygon points=\"0,60 40,100 0,100\" fill=\"#40c0a0\"/>"));
        const std::string cmd = std::string(SALON_BINARY_DIR) + "/salon_atlas --sprites " +
                                _assets.Path("sprites") + " --out " +
                                _assets.Path("built/atlases/720") + " --ppu 40";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    void SetUp() override {
        if (GetParam() && !test::kWindowTests) GTEST_SKIP() << "no window tests in this build";
        std::string err;
        std::unique_ptr<RenderDevice> inner =
            GetParam() ? CreateWindowDevice(config.width, config.height, "Test", &err,
                                            test::KeptFrameUnderTest())
                       : CreateSoftwareDevice(config.width, config.height, &err);
        ASSERT_TRUE(inner) << err;
        _recording = std::make_unique<test::RecordingDevice>(std::move(inner));
        config.device = _recording.get();
        RuntimeFixture::SetUp();
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        _recording.reset();
    }
    // The scene drawn once, as a screenshot's pixels.
    test::PngPixels Draw() {
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
              "backgroundColor": "#808080"}}]},
            {"name": "Plain", "position": [-8, 3], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "bead"}}]},
            {"name": "Turned", "position": [-5, 2.5], "rotation": 33, "scale": [2.3, 0.8],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "bead"}}]},
            {"name": "Flipped", "position": [-2, 3], "rotation": -71, "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "wedge", "flipX": true}}]},
            {"name": "Mirrored", "position": [1, 3], "scale": [-1.4, 1.1], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "band"}}]},
            {"name": "Copies", "position": [5, 2.5], "scale": [1.5, 1.5], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "wedge", "mirrorPastEdges": true}}]},
            {"name": "Small", "position": [-7.3, -2.2], "rotation": 12, "scale": [0.37, 0.41],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "band"}}]},
            {"name": "Large", "position": [-3.5, -2.5], "rotation": 190, "scale": [3.1, 2.7],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "wedge",
               "color": [1, 0.8, 0.6, 0.7]}}]},
            {"name": "Over", "position": [-3, -2], "rotation": 45, "scale": [1.9, 1.9],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "band",
               "sortingOrder": 1}}]},
            {"name": "AtTheEdge", "position": [9.6, -4.4], "rotation": 8, "scale": [2, 2],
             "components": [{"type": "SpriteRenderer", "fields": {"sprite": "bead"}}]}]})");
        Frames(1);
        std::string path = _assets.Path("frame.png"), error;
        EXPECT_TRUE(runtime::Screenshot(path, &error)) << error;
        test::PngPixels frame;
        EXPECT_TRUE(frame.Read(path, &error)) << error;
        return frame;
    }
    // The atlas as an older art build wrote it, without outlines, and a runtime that opens it.
    void TakeOutTheOutlines() {
        const std::string index = _assets.Path("built/atlases/720/index.json");
        nlohmann::json json = nlohmann::json::parse(test::TempFolder::Read(index));
        int taken = 0;
        for (auto& sprite : json["sprites"]) taken += static_cast<int>(sprite.erase("outline"));
        EXPECT_EQ(taken, 3) << "every test sprite has an outline";
        _assets.Write("built/atlases/720/index.json", json.dump());
        runtime::Destroy();
        std::string err;
        ASSERT_TRUE(runtime::Create(config, &err)) << err;
    }
    // How many draws were not a rectangle's four corners, since the last call.
    int PolygonDraws() {
        int polygons = 0;
        for (int n : _recording->drawnVertices) polygons += n != 4;
        _recording->drawnVertices.clear();
        return polygons;
    }

    test::TempFolder _assets;
    std::unique_ptr<test::RecordingDevice> _recording;
};

TEST_P(SpriteOutlineDrawingTest, OutlinesDrawTheSamePictureAsRectangles) {
    const test::PngPixels outlined = Draw();
    const int polygons = PolygonDraws();
    TakeOutTheOutlines();
    const test::PngPixels whole = Draw();
    EXPECT_EQ(PolygonDraws(), 0);
    // Nine sprites and two mirrored copies, drawn once for the screenshot.
    EXPECT_EQ(polygons, GetParam() ? 11 : 0);

    ASSERT_EQ(outlined.rgba.size(), whole.rgba.size());
    const test::PictureDifference d = test::Compare(outlined, whole, {128, 128, 128}, 2);
    EXPECT_GT(d.painted, 15000) << "the sprites are on the screen";
    if (!GetParam()) {
        EXPECT_EQ(d.differing, 0);
        return;
    }
    // A texel's filtered value, interpolated across other triangles, can round one step apart
    // (two where neighbouring texels differ a lot); anything more is a misplaced texel.
    EXPECT_LE(d.largest, 2);
    EXPECT_LE(d.differing, d.painted / 200) << "of " << d.painted << " painted pixels";
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteOutlineDrawingTest, ::testing::Bool(),
                         [](const auto& info) {
                             return std::string(info.param ? "InWindow" : "Headless");
                         });

INSTANTIATE_TEST_SUITE_P(Sprites, WorldRenderTest,
                         ::testing::Values(Drawing{false, false}, Drawing{true, false},
                                           Drawing{false, true}, Drawing{true, true}),
                         [](const auto& info) {
                             return std::string(info.param.atlas ? "Atlas" : "OneByOne") +
                                    (info.param.window ? "InWindow" : "");
                         });

}  // namespace
}  // namespace salon
