// A host call the host cannot take ends the game operation that made it: the screen does not
// reach its own work, the failure is traced, and the next frame runs.
#include "game/flow/MenuPanel.h"
#include "platform/backends/host/DesktopHost.h"
#include "tests/publisher/HostTrace.h"

namespace salon {
namespace {

class FailingHost : public test::HostTraceFixture {
protected:
    void SetUp() override {
        HostTraceFixture::SetUp();
        DesktopHostOptions options;
        options.missing = {"ADShowNative"};
        host::SetBackend(std::make_unique<DesktopHost>(options));
    }
    void TearDown() override {
        host::SetBackend(nullptr);
        HostTraceFixture::TearDown();
    }
};

TEST_F(FailingHost, MenuPlayStopsAtTheMissingPlacement) {
    LoadText(R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
        {"name": "Play", "components": [{"type": "BoxCollider2D", "fields": {"size": [2, 2]}},
            {"type": "UiButton", "fields": {"target": "Menu", "component": "MenuPanel", "operation": "PlayGame"}}]},
        {"name": "Menu", "components": [{"type": "MenuPanel"}]}]})",
             "Menu");
    Tap({0, 0});
    Frames(2);
    EXPECT_EQ(scenes::ActiveName(), "Menu");  // "Scenes_0" was never asked for
    EXPECT_EQ(Count("error"), 1);
    EXPECT_EQ(Count("scene"), 1);
}

}  // namespace
}  // namespace salon
