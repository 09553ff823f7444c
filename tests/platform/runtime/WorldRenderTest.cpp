// What the world cameras draw, read back from a screenshot: sprites with their full transform
// (turned, stretched, mirrored, flat), in sorting order, a second camera's viewport on top, and
// pictures shown through an oval mask. Every case runs with sprites rasterised one by one and
// with sprites from an atlas made by the art build's packer from the same files, which must draw
// the same, and each of those on the software device and in a window, where sprites sharing a
// texture are drawn by batches.
#include <cstdlib>
#include <string>

#include "platform/SpriteRenderer.h"
#include "tests/support/PngPixels.h"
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

INSTANTIATE_TEST_SUITE_P(Sprites, WorldRenderTest,
                         ::testing::Values(Drawing{false, false}, Drawing{true, false},
                                           Drawing{false, true}, Drawing{true, true}),
                         [](const auto& info) {
                             return std::string(info.param.atlas ? "Atlas" : "OneByOne") +
                                    (info.param.window ? "InWindow" : "");
                         });

}  // namespace
}  // namespace salon
