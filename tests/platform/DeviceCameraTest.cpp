#include "platform/DeviceCamera.h"

#include <nlohmann/json.hpp>

#include "platform/CameraImageView.h"
#include "platform/Runtime.h"
#include "platform/backends/camera/TestPatternCamera.h"
#include "platform/backends/camera/V4l2Camera.h"
#include "tests/support/DeviceServicesFixture.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/TempFiles.h"

namespace salon {
namespace {

using DeviceCameraTest = test::DeviceServicesFixture;

TEST_F(DeviceCameraTest, PermissionAnswersComeOneFrameAfterTheRequest) {
    struct Case {
        CameraPermission mode;
        bool atStart, afterRequest;
    } cases[] = {{CameraPermission::Granted, true, true},
                 {CameraPermission::Denied, false, false},
                 {CameraPermission::AskGrant, false, true},
                 {CameraPermission::AskDeny, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        camera::SetPermission(c.mode);
        Frames(1);
        EXPECT_EQ(camera::PermissionGranted(), c.atStart);
        camera::RequestPermission();
        EXPECT_EQ(camera::RequestPending(), !c.atStart);
        EXPECT_EQ(camera::PermissionGranted(), c.atStart);  // not within the same frame
        Frames(1);
        EXPECT_FALSE(camera::RequestPending());
        EXPECT_EQ(camera::PermissionGranted(), c.afterRequest);
    }
}

TEST_F(DeviceCameraTest, RefusedPermissionLeavesNoPicture) {
    camera::SetBackend(std::make_unique<TestPatternCamera>());
    camera::SetPermission(CameraPermission::AskDeny);
    camera::RequestPermission();
    Frames(1);
    ASSERT_FALSE(camera::RequestPending());
    EXPECT_FALSE(camera::PermissionGranted());
    // Even a game that went on regardless gets no running camera.
    auto image = camera::Create(TestPatternCamera::kDeviceName);
    ASSERT_NE(image, nullptr);
    image->Play();
    EXPECT_FALSE(image->IsPlaying());
}

TEST_F(DeviceCameraTest, NoCameraByDefault) {
    EXPECT_TRUE(camera::Devices().empty());
    EXPECT_EQ(camera::Create("Test Pattern Camera"), nullptr);
    EXPECT_TRUE(camera::PermissionGranted());
}

class TestPatternTest : public test::DeviceServicesFixture {
protected:
    TestPatternTest() : device(320, 180) {
        config.width = 320;
        config.height = 180;
        config.device = &device;
    }
    test::RecordingDevice device;
};

TEST_F(TestPatternTest, PlaysAndRefreshesItsTextureEveryFrameUntilStopped) {
    ASSERT_TRUE(device.Ok());
    camera::SetBackend(std::make_unique<TestPatternCamera>());
    auto devices = camera::Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "Test Pattern Camera");
    EXPECT_TRUE(devices[0].isFrontFacing);
    EXPECT_EQ(camera::Create("Some Other Camera"), nullptr);

    LoadText(R"({"objects": [{"name": "Picture", "components": [{"type": "CameraImageView"}]}]})");
    auto image = camera::Create("Test Pattern Camera");
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(image->Texture(), device.created[0]);
    EXPECT_EQ(image->DeviceName(), "Test Pattern Camera");
    Frames(2);
    EXPECT_TRUE(device.updates.empty());  // a stopped camera takes no pictures

    image->Play();
    EXPECT_TRUE(image->IsPlaying());
    Frames(3);
    ASSERT_EQ(device.updates.size(), 3u);
    for (auto& u : device.updates) EXPECT_EQ(u.texture, image->Texture());
    EXPECT_NE(device.updates[0].checksum, device.updates[2].checksum);  // the picture moves
    auto* view = Get<CameraImageView>("Picture");
    EXPECT_EQ(view->device, "Test Pattern Camera");
    EXPECT_TRUE(view->isPlaying);

    image->Stop();
    Frames(3);
    EXPECT_EQ(device.updates.size(), 3u);
    EXPECT_FALSE(view->isPlaying);
    TextureId texture = image->Texture();
    image.reset();
    EXPECT_EQ(device.destroyed.back(), texture);
    Frames(1);
    EXPECT_EQ(view->device, "");
}

// The view on a hidden object gets no updates, yet the state dump shows the camera as it is now:
// a camera left running under a hidden picture must read as running.
TEST_F(TestPatternTest, TheDumpShowsTheCameraAsItIsAlsoUnderAHiddenPicture) {
    camera::SetBackend(std::make_unique<TestPatternCamera>());
    LoadText(R"({"objects": [{"name": "Character", "active": false, "children": [
        {"name": "Picture", "components": [{"type": "CameraImageView"}]}]}]})");
    auto dumped = [] {
        auto dump = nlohmann::json::parse(runtime::DumpState());
        for (auto& o : dump["objects"])
            if (o["path"] == "Character/Picture") return o["components"][0]["fields"];
        return nlohmann::json();
    };
    Frames(1);
    auto image = camera::Create("Test Pattern Camera");
    image->Play();
    Frames(1);
    EXPECT_EQ(dumped()["device"], "Test Pattern Camera");
    EXPECT_EQ(dumped()["isPlaying"], true);
    image->Stop();
    Frames(1);
    EXPECT_EQ(dumped()["isPlaying"], false);
    image.reset();
    EXPECT_EQ(dumped()["device"], "");
}

TEST(TestPatternCamera, PictureIsOpaqueAndChangesWithTime) {
    std::vector<uint8_t> a(TestPatternCamera::kWidth * TestPatternCamera::kHeight * 4), b(a.size());
    TestPatternCamera::DrawPattern(0.0, a.data());
    TestPatternCamera::DrawPattern(0.5, b.data());
    EXPECT_NE(a, b);
    for (size_t i = 3; i < a.size(); i += 4) ASSERT_EQ(a[i], 255);
}

TEST(V4l2Camera, NodesThatAreNoCamerasAreAbsent) {
    test::TempFolder folder;
    folder.Write("video0", "not a device");
    folder.Write("video12", "");
    folder.Write("videoX", "");
    V4l2Camera cameras(folder.Path());
    EXPECT_TRUE(cameras.Devices().empty());
    EXPECT_EQ(cameras.Create("video0"), nullptr);
    EXPECT_TRUE(V4l2Camera(folder.Path("missing")).Devices().empty());
}

TEST(V4l2Camera, YuyvBecomesRgba) {
    struct Case {
        uint8_t y, u, v;
        uint8_t r, g, b;
    } cases[] = {
        {16, 128, 128, 0, 0, 0},  {235, 128, 128, 255, 255, 255}, {81, 90, 240, 255, 0, 0},
        {145, 54, 34, 0, 255, 1}, {41, 240, 110, 0, 0, 255},      {126, 128, 128, 128, 128, 128},
        {0, 128, 128, 0, 0, 0},   {255, 128, 128, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.u) << "," << int(c.v));
        uint8_t yuyv[4] = {c.y, c.u, c.y, c.v};  // two pixels sharing U and V
        uint8_t rgba[8] = {};
        ConvertYuyvToRgba(yuyv, 2, 1, 4, rgba);
        for (int p = 0; p < 2; ++p) {
            EXPECT_NEAR(rgba[p * 4 + 0], c.r, 2);
            EXPECT_NEAR(rgba[p * 4 + 1], c.g, 2);
            EXPECT_NEAR(rgba[p * 4 + 2], c.b, 2);
            EXPECT_EQ(rgba[p * 4 + 3], 255);
        }
    }
}

TEST(V4l2Camera, YuyvRowsFollowTheStrideAndOddWidths) {
    // Width 3 (the last pair half used), rows 8 bytes apart: row 0 black, row 1 white.
    uint8_t yuyv[16] = {16, 128, 16, 128, 16, 128, 16, 128, 235, 128, 235, 128, 235, 128, 235, 128};
    uint8_t rgba[3 * 2 * 4 + 4];
    std::fill(std::begin(rgba), std::end(rgba), uint8_t{7});
    ConvertYuyvToRgba(yuyv, 3, 2, 8, rgba);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(rgba[p * 4], 0);
        EXPECT_EQ(rgba[12 + p * 4], 255);
    }
    EXPECT_EQ(rgba[24], 7);  // nothing written past the picture
}

}  // namespace
}  // namespace salon
