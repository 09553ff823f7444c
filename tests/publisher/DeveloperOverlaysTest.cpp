// The developer panel and the frame-time label work only when the run asked for them.
#include "platform/Device.h"
#include "publisher/Fps.h"
#include "tests/support/HostTrace.h"

namespace salon {
namespace {

class DeveloperOverlays : public test::HostTraceFixture {
protected:
    void SetUp() override {
        HostTraceFixture::SetUp();
        LoadText(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Panel", "components": [{"type": "C_DebugButtons"}, {"type": "Fps"}]}]})");
        Frames(1);
    }
    void TearDown() override {
        device::SetDeveloperOverlays(false);
        HostTraceFixture::TearDown();
    }
    // Taps the centre of the "Toast" button (left 0.10 w, top 0.56 h, 0.15 w x 0.15 h).
    void TapToast() {
        Vector3 p = Camera::Main()->ScreenToWorldPoint({0.175f * 1920, (1 - 0.635f) * 1080, 0});
        Tap({p.x, p.y});
    }
};

TEST_F(DeveloperOverlays, ButtonsLogTheirLabelOnlyWhenAskedFor) {
    TapToast();
    EXPECT_FALSE(Logged("Toast"));
    device::SetDeveloperOverlays(true);
    TapToast();
    EXPECT_TRUE(Logged("Toast"));
}

TEST_F(DeveloperOverlays, FrameTimeIsSmoothed) {
    auto* fps = Find("Panel")->GetComponent<Fps>();
    Frames(120);
    EXPECT_NEAR(fps->deltaTime, 1.0f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace salon
