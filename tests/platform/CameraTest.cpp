// A camera's place on the screen and its scale, with and without a fixed view width: the strip
// of the world it shows stays against its side of the screen on every screen shape.
#include "platform/Camera.h"

#include "tests/support/RuntimeFixture.h"

namespace salon {
namespace {

using CameraFit = test::RuntimeFixture;

TEST_F(CameraFit, AFixedViewWidthKeepsItsStripAgainstItsSide) {
    LoadText(R"({"objects": [
        {"name": "Plain", "components": [{"type": "Camera", "fields": {"orthographicSize": 1.6}}]},
        {"name": "Left", "position": [98.5, 0, -10], "components": [{"type": "Camera",
         "fields": {"orthographicSize": 1.6, "viewportSize": [0.5, 1], "viewWidth": 2.8,
                    "viewportAlign": 0}}]},
        {"name": "Right", "position": [101.5, 0, -10], "components": [{"type": "Camera",
         "fields": {"orthographicSize": 1.6, "viewportPosition": [0.5, 0],
                    "viewportSize": [0.5, 1], "viewWidth": 2.8, "viewportAlign": 1}}]}]})");
    struct Case {
        int w, h;
        const char* camera;
        float x, width, unitsPerPixel;  // the rectangle's left side and width in pixels
        float y = 0, height = 1080;     // its bottom and height
    };
    const Case cases[] = {
        // No view width: the viewport as given, the height decides the scale.
        {1440, 1080, "Plain", 0, 1440, 3.2f / 1080},
        {2520, 1080, "Plain", 0, 2520, 3.2f / 1080},
        // Wide enough: the strip keeps the height's scale and sits against its side.
        {1920, 1080, "Left", 0, 2.8f * 1080 / 3.2f, 3.2f / 1080},
        {2520, 1080, "Left", 0, 2.8f * 1080 / 3.2f, 3.2f / 1080},
        {2520, 1080, "Right", 2520 - 2.8f * 1080 / 3.2f, 2.8f * 1080 / 3.2f, 3.2f / 1080},
        // Too narrow: the strip fills its half and the scale shrinks, and so does the
        // rectangle's height: the same strip drawn smaller, centred, showing nothing of the
        // world above or below it (a taller view would show the shelf under the side buttons).
        {1440, 1080, "Left", 0, 720, 2.8f / 720, (1080 - 3.2f * 720 / 2.8f) / 2, 3.2f * 720 / 2.8f},
        {2048, 1536, "Right", 1024, 1024, 2.8f / 1024, (1536 - 3.2f * 1024 / 2.8f) / 2,
         3.2f * 1024 / 2.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.camera << " at " << c.w << "x" << c.h);
        runtime::SetScreenSize(c.w, c.h);
        const Camera* cam = Get<Camera>(c.camera);
        Camera::ScreenRect r = cam->PixelRect();
        EXPECT_NEAR(r.x, c.x, 0.01f);
        EXPECT_NEAR(r.w, c.width, 0.01f);
        EXPECT_NEAR(r.unitsPerPixel, c.unitsPerPixel, 1e-6f);
        EXPECT_NEAR(r.y, c.y, 0.01f);
        EXPECT_NEAR(r.h, c.height, 0.01f);
        // The strip's world edges land on the rectangle's sides, and back again.
        Vector2 lo, hi;
        cam->ViewBounds(&lo, &hi);
        if (cam->viewWidth > 0) {
            EXPECT_NEAR(hi.x - lo.x, cam->viewWidth, 1e-4f);
        }
        EXPECT_NEAR(hi.y - lo.y, 2 * cam->orthographicSize, 1e-4f) << "shows more than its strip";
        EXPECT_NEAR(cam->WorldToScreenPoint({lo.x, lo.y, 0}).x, r.x, 0.01f);
        EXPECT_NEAR(cam->WorldToScreenPoint({hi.x, hi.y, 0}).x, r.x + r.w, 0.01f);
        Vector3 back = cam->ScreenToWorldPoint({r.x + r.w, r.y + r.h, 0});
        EXPECT_NEAR(back.x, hi.x, 1e-3f);
        EXPECT_NEAR(back.y, hi.y, 1e-3f);
    }
}

}  // namespace
}  // namespace salon
