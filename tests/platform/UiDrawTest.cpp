// Drawing of the UI toolkit through a recording device: text textures made only on change,
// canvases and elements in order and in place, world-space images and text meshes.
#include <gtest/gtest.h>

#include "platform/Ui.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"
#include "tests/platform/UiTestSupport.h"

namespace salon {
namespace {

class UiDrawTest : public test::UiFixture {
protected:
    // The base SetUp starts the runtime from config, so the device has to be in place before it
    // runs.
    UiDrawTest() : device(1920, 1080) { config.device = &device; }
    void SetUp() override {
        // A fatal failure here returns before the base SetUp, and gtest then skips the test body.
        ASSERT_TRUE(device.Ok());
        test::UiFixture::SetUp();
    }
    // Renders at once without advancing a frame. The size checks after repeated calls rely on
    // device.draws holding the latest render alone.
    void Draw() { World::Get().RenderNow(); }
    // The draw calls of plain colour (no texture) with this colour, in order.
    std::vector<test::CountingDevice::DrawCall> Plain(Color c) {
        std::vector<test::CountingDevice::DrawCall> out;
        for (auto& d : device.draws)
            if (d.color == c) out.push_back(d);
        return out;
    }
    // Place of the first draw call with exactly this colour, or -1 if there is none. A lower index
    // is drawn earlier and so lies beneath. Tests give their elements different colours to tell
    // them apart.
    int IndexOf(Color c) {
        for (size_t i = 0; i < device.draws.size(); ++i)
            if (device.draws[i].color == c) return static_cast<int>(i);
        return -1;
    }

    test::CountingDevice device;
};

const char* kCamera =
    R"({"name": "Cam", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "fields": {"orthographicSize": 5}}]})";

TEST_F(UiDrawTest, TextIsRenderedAgainOnlyWhenTextSizeOrScaleChange) {
    LoadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
          {"name": "Title", "components": [
            {"type": "UiRect", "fields": {"size": [600, 200]}},
            {"type": "UiText", "fields": {"text": "Hello\n你好", "fontSize": 40}}]}]}]})");
    auto* text = Get<UiText>("Canvas/Title");
    Draw();
    EXPECT_EQ(device.renderTextCalls, 2) << "one texture a line";
    Frames(3);
    Draw();
    Draw();
    // Setting an equal string must not count as a change.
    text->SetText("Hello\n你好");
    Draw();
    EXPECT_EQ(device.renderTextCalls, 2);
    EXPECT_EQ(device.destroyCalls, 0);

    text->SetText("Bye");
    Draw();
    // "Bye" is a single line, so one new texture makes 3, and both textures of the old text are
    // destroyed.
    EXPECT_EQ(device.renderTextCalls, 3);
    EXPECT_EQ(device.destroyCalls, 2) << "the old lines are freed";
    EXPECT_NE(runtime::DumpState().find("\"text\": \"Bye\""), std::string::npos);
    // Written straight to the field with no setter call, so the change has to be found when
    // drawing.
    text->fontSize = 60;
    Draw();
    EXPECT_EQ(device.renderTextCalls, 4);
    // The scale drops to 720 / 1080, two thirds, so the 60 px text is now 40 px high on screen.
    // The first draw renders it for the new scale and the second reuses it.
    runtime::SetScreenSize(1280, 720);
    Draw();
    Draw();
    EXPECT_EQ(device.renderTextCalls, 5);
    // A direct write of the same text costs nothing either, because the content decides.
    text->text = "Bye";
    Draw();
    EXPECT_EQ(device.renderTextCalls, 5);
}

TEST_F(UiDrawTest, TextLinesAreAlignedInTheRect) {
    LoadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
          {"name": "T", "components": [
            {"type": "UiRect", "fields": {"anchor": [0, 1], "pivot": [0, 1],
                                          "position": [10, -20], "size": [800, 300]}},
            {"type": "UiText", "fields": {"text": "A wide first line\nB", "fontSize": 30,
                                          "color": [0, 0, 1, 1]}}]}]}]})");
    auto* text = Get<UiText>("Canvas/T");
    struct Case {
        TextAnchor anchor;
        float left0, left1;  // expected left edges of the two lines, from the rect
        float row;           // 0 top, 0.5 middle, 1 bottom
    };
    // The first draw is for measuring: the expected edges below are worked out from the line sizes
    // it gives, so the test does not depend on the font's metrics.
    Draw();
    ASSERT_EQ(device.draws.size(), 2u);
    // Draws come in line order. The first line has to be the wider one, or the centred and
    // right-aligned cases could not tell the two lines' edges apart.
    float w0 = device.draws[0].x1 - device.draws[0].x0,
          w1 = device.draws[1].x1 - device.draws[1].x0;
    float h0 = device.draws[0].y1 - device.draws[0].y0;
    ASSERT_GT(w0, w1);
    // In the 800 px wide rect a centred line starts at 400 less half its width, a right-aligned
    // one at 800 less its width.
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0, 0},
                          Case{TextAnchor::MiddleCenter, 400 - w0 / 2, 400 - w1 / 2, 0.5f},
                          Case{TextAnchor::LowerRight, 800 - w0, 800 - w1, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // Alignment moves the finished line textures, so the render count at the end must still be
        // 2.
        text->alignment = c.anchor;
        Draw();
        ASSERT_EQ(device.draws.size(), 2u);
        EXPECT_NEAR(device.draws[0].x0, 10 + c.left0, 1.0f);
        EXPECT_NEAR(device.draws[1].x0, 10 + c.left1, 1.0f);
        EXPECT_NEAR(device.draws[1].y0 - device.draws[0].y0, h0, 0.01f) << "lines stack";
        // The rect's top is 20 px below the screen's top, and device coordinates count y
        // downwards. Subtracting 20 gives positions within the rect.
        float top = device.draws[0].y0 - 20, bottom = device.draws[1].y1 - 20;
        // The height left free by the text is shared out by row. Text 80 px high in the 300 px
        // rect leaves 220, so its top would be at 0, 110 or 220.
        EXPECT_NEAR(top, c.row * (300 - (bottom - top)), 1.0f);
    }
    EXPECT_EQ(device.renderTextCalls, 2) << "alignment does not render again";
}

TEST_F(UiDrawTest, CanvasesDrawBySortingOrderThenHierarchyOrder) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1},
        grey{0.5f, 0.5f, 0.5f, 1};
    // Front comes first in the hierarchy but has the higher sorting order, so its red image must
    // be drawn last.
    LoadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Front", "components": [{"type": "UiCanvas", "fields": {"sortingOrder": 5}}],
         "children": [{"name": "Red", "components": [
            {"type": "UiRect", "fields": {"size": [100, 100]}},
            {"type": "UiImage", "fields": {"color": [1, 0, 0, 1]}}]}]},
        {"name": "Back", "components": [{"type": "UiCanvas", "fields": {"sortingOrder": 1}}],
         "children": [
          {"name": "Green", "components": [
            {"type": "UiRect", "fields": {"anchor": [0, 0], "pivot": [0, 0], "size": [400, 200]}},
            {"type": "UiImage", "fields": {"color": [0, 1, 0, 1]}}],
           "children": [{"name": "Blue", "components": [
             {"type": "UiRect", "fields": {"anchor": [1, 1], "pivot": [1, 1], "size": [50, 20]}},
             {"type": "UiImage", "fields": {"color": [0, 0, 1, 1]}}]}]},
          {"name": "Yellow", "components": [{"type": "UiImage", "fields": {"color": [1, 1, 0, 1]}}]},
          {"name": "Hidden", "active": false, "components": [
             {"type": "UiImage", "fields": {"color": [0.5, 0.5, 0.5, 1]}}]}]}]})");
    Draw();
    // Within a canvas a parent is drawn before its child, and the child before the parent's next
    // sibling: green, blue, yellow. Red follows from the canvas above.
    int g = IndexOf(green), b = IndexOf(blue), y = IndexOf(yellow), r = IndexOf(red);
    ASSERT_GE(g, 0);
    EXPECT_LT(g, b);
    EXPECT_LT(b, y);
    EXPECT_LT(y, r);
    EXPECT_EQ(IndexOf(grey), -1);
    // Places (top-left origin): red centred, green in the lower-left corner, blue in green's
    // upper-right corner, yellow (no rect) filling the screen.
    auto at = [&](int i) { return device.draws[static_cast<size_t>(i)]; };
    // 100 x 100 around the screen centre: 960 - 50 and 540 - 50.
    EXPECT_FLOAT_EQ(at(r).x0, 910);
    EXPECT_FLOAT_EQ(at(r).y0, 490);
    // Green's top edge is 200 px above the bottom: 1080 - 200 = 880. Blue shares that edge and
    // starts at 400 - 50 = 350.
    EXPECT_FLOAT_EQ(at(g).y0, 880);
    EXPECT_FLOAT_EQ(at(g).x1, 400);
    EXPECT_FLOAT_EQ(at(b).x0, 350);
    EXPECT_FLOAT_EQ(at(b).y0, 880);
    EXPECT_FLOAT_EQ(at(y).x1 - at(y).x0, 1920);
    // Half the screen height: every size and offset halves.
    runtime::SetScreenSize(960, 540);
    Draw();
    // The 100 px square is now 50 px wide, so it starts 25 px left of the new centre. Blue's 350
    // halves to 175.
    EXPECT_FLOAT_EQ(at(IndexOf(red)).x0, 480 - 25);
    EXPECT_FLOAT_EQ(at(IndexOf(blue)).x0, 175);
}

TEST_F(UiDrawTest, ImageSpriteIsRasterisedAtTheSizeDrawn) {
    LoadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
          {"name": "Face", "components": [
            {"type": "UiRect", "fields": {"size": [600, 600]}},
            {"type": "UiImage", "fields": {"sprite": "buttons/characters/player_0"}}]}]}]})");
    Draw();
    ASSERT_EQ(device.draws.size(), 1u);
    TextureId big = device.draws[0].texture;
    ASSERT_NE(big, kNoTexture);
    // The sprite's own texture is made for world drawing. The element needs a raster that fits its
    // size on screen.
    EXPECT_NE(big, Get<UiImage>("Canvas/Face")->sprite->_texture) << "not the world raster";
    EXPECT_GE(device.TextureSize(big).x, 600);
    Draw();
    // Drawing again at the same size must reuse the raster.
    EXPECT_EQ(device.draws[0].texture, big);
    runtime::SetScreenSize(480, 270);  // a quarter: 150 px
    Draw();
    Vector2 small = device.TextureSize(device.draws[0].texture);
    // At least 150 px, so it is not stretched up, and below 600, so the large raster is not simply
    // drawn smaller.
    EXPECT_GE(small.x, 150);
    EXPECT_LT(small.x, 600);
}

TEST_F(UiDrawTest, PressedScreenButtonIsDarkerAndSmallerWhileHeld) {
    LoadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
          {"name": "Btn", "components": [
            {"type": "UiRect", "fields": {"size": [200, 100]}},
            {"type": "UiImage", "fields": {"color": [1, 1, 1, 1]}},
            {"type": "UiButton"}]}]}]})");
    Frames(1);
    Draw();
    // The image is the button's one draw call. UiButton draws nothing itself.
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_FLOAT_EQ(device.draws[0].x1 - device.draws[0].x0, 200);
    PressAt({960, 540});
    Draw();
    ASSERT_EQ(device.draws.size(), 1u);
    // 200 x 0.93 = 186 px, shrunk around the centre, so the middle stays at 960.
    EXPECT_FLOAT_EQ(device.draws[0].x1 - device.draws[0].x0, 200 * 0.93f);
    EXPECT_FLOAT_EQ((device.draws[0].x0 + device.draws[0].x1) / 2, 960);
    EXPECT_LT(device.draws[0].color.r, 1.0f);
    ReleaseAt({960, 540});
    Draw();
    EXPECT_FLOAT_EQ(device.draws[0].x1 - device.draws[0].x0, 200);
    EXPECT_EQ(device.draws[0].color, Color::White());
    // The component's own colour is checked as well as the drawn one, so nothing of the pressed
    // look may remain in the data.
    EXPECT_EQ(Get<UiImage>("Canvas/Btn")->color, Color::White());
}

TEST_F(UiDrawTest, WorldImagesAndTextMeshesDrawAmongSprites) {
    LoadText(std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "Picture", "position": [1, 0], "scale": [3, -2.2],
         "components": [{"type": "UiImage", "fields": {"color": [0, 1, 1, 1], "sortingOrder": 2}}]},
        {"name": "Sign", "position": [0, 2], "components": [
          {"type": "TextMesh", "fields": {"text": "Salon\n理发", "characterSize": 1,
                                          "color": [1, 0, 1, 1], "anchor": "LowerCenter"}}]}]})");
    auto* image = Get<UiImage>("Picture");
    Draw();
    int p = IndexOf({0, 1, 1, 1});
    ASSERT_GE(p, 0);
    // A copy, since later draws refill device.draws.
    auto pic = device.draws[static_cast<size_t>(p)];
    // 108 px a unit: 3 x 2.2 units around (1, 0), mirrored top to bottom.
    EXPECT_NEAR(pic.x1 - pic.x0, 324, 0.01);
    EXPECT_NEAR(pic.y1 - pic.y0, 237.6, 0.01);
    EXPECT_NEAR((pic.x0 + pic.x1) / 2, 960 + 108, 0.01);
    // The negative y scale turns the picture over, so its first vertex lies below the centre line
    // at 540.
    EXPECT_GT(pic.first.position.y, 540) << "the picture's top row is drawn at the bottom";

    // Two lines of one unit each, standing on (0, 2): the text goes from 2 to 4 units up.
    std::vector<test::CountingDevice::DrawCall> lines;
    for (auto& d : device.draws)
        if (d.color == Color(1, 0, 1, 1)) lines.push_back(d);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].y1 - lines[0].y0, 108, 0.01);
    // Two units up is 540 - 216 = 324, the bottom of the second line. The first line's top is at
    // 540 - 432 = 108. LowerCenter puts the middle of each line at x 0, which is pixel 960.
    EXPECT_NEAR(lines[1].y1, 540 - 2 * 108, 0.01);
    EXPECT_NEAR(lines[0].y0, 540 - 4 * 108, 0.01);
    EXPECT_NEAR((lines[1].x0 + lines[1].x1) / 2, 960, 0.01);
    EXPECT_GT(p, IndexOf({1, 0, 1, 1})) << "sorting order 2 draws after 0";
    int rendered = device.renderTextCalls;
    Draw();
    // Text meshes keep their line textures between draws, as UiText does.
    EXPECT_EQ(device.renderTextCalls, rendered);

    // A live texture replaces the picture; a negative id goes back to the plain colour.
    TextureId live = device.CreateStreamingTexture(64, 32);
    image->SetMainTexture(live);
    image->preserveAspect = true;
    Draw();
    pic = device.draws[static_cast<size_t>(IndexOf({0, 1, 1, 1}))];
    EXPECT_EQ(pic.texture, live);
    // Fitted to the texture's 2:1 shape inside the unit square, then scaled by (3, 2.2).
    EXPECT_NEAR(pic.x1 - pic.x0, 324, 0.01);
    // The 64 x 32 texture fits the unit square as 1 x 0.5. Scaled, that is 3 x 1.1 units, or 324 x
    // 118.8 px.
    EXPECT_NEAR(pic.y1 - pic.y0, 0.5 * 237.6, 0.01);
    image->SetMainTexture(kNoTexture);
    Draw();
    EXPECT_EQ(device.draws[static_cast<size_t>(IndexOf({0, 1, 1, 1}))].texture, kNoTexture);
}

}  // namespace
}  // namespace salon
