/*
 * Checks how camera permission, camera images and the component that shows them change from frame
 * to frame. A test picks a permission mode or installs a backend, creates an image by device name,
 * plays or stops it, and steps frames so the effects can show. A backend has to be in place before
 * Create, which otherwise returns null. The texture tests also put a recording device into the
 * config, so that texture creations, uploads and destructions can be compared with what the image
 * did.
 */
#include "platform/DeviceCamera.h"

#include <nlohmann/json.hpp>

#include "platform/CameraImageView.h"
#include "platform/Runtime.h"
#include "platform/backends/camera/TestPatternCamera.h"
#include "tests/support/DeviceServicesFixture.h"
#include "tests/support/RecordingDevice.h"

namespace salon {
namespace {

using DeviceCameraTest = test::DeviceServicesFixture;

// The rounds share one runtime, so a mode must not inherit the answer before it: AskGrant ends
// granted, yet AskDeny has to read as not granted one frame after SetPermission.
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
        // Denied is pending for a frame as well, though its answer can't change; only a permission
        // already held leaves nothing to wait for.
        EXPECT_EQ(camera::RequestPending(), !c.atStart);
        EXPECT_EQ(camera::PermissionGranted(), c.atStart);  // not within the same frame
        Frames(1);
        EXPECT_FALSE(camera::RequestPending());
        EXPECT_EQ(camera::PermissionGranted(), c.afterRequest);
    }
}

TEST_F(DeviceCameraTest, RefusedPermissionLeavesNoPicture) {
    // With a backend installed, the missing picture can't be blamed on a missing camera.
    camera::SetBackend(std::make_unique<TestPatternCamera>(&runtime::RealTime));
    camera::SetPermission(CameraPermission::AskDeny);
    camera::RequestPermission();
    Frames(1);
    ASSERT_FALSE(camera::RequestPending());
    EXPECT_FALSE(camera::PermissionGranted());
    // Even a game that went on regardless gets no running camera.
    auto image = camera::Create(TestPatternCamera::kDeviceName);
    // The refusal doesn't show up as null: Create still hands out an image, and it is Play that
    // has no effect.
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
    // GoogleTest constructs the fixture before it calls SetUp, so the size and device are in
    // config before any SetUp reads it.
    TestPatternTest() : device(320, 180) {
        config.width = 320;
        config.height = 180;
        config.device = &device;
    }
    test::RecordingDevice device;
};

TEST_F(TestPatternTest, PlaysAndRefreshesItsTextureEveryFrameUntilStopped) {
    ASSERT_TRUE(device.Ok());
    camera::SetBackend(std::make_unique<TestPatternCamera>(&runtime::RealTime));
    auto devices = camera::Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].name, "Test Pattern Camera");
    EXPECT_TRUE(devices[0].isFrontFacing);
    EXPECT_EQ(camera::Create("Some Other Camera"), nullptr);

    LoadText(R"({"objects": [{"name": "Picture", "components": [{"type": "CameraImageView"}]}]})");
    auto image = camera::Create("Test Pattern Camera");
    ASSERT_NE(image, nullptr);
    // The texture is made by Create, not by Play.
    ASSERT_EQ(device.created.size(), 1u);
    EXPECT_EQ(image->Texture(), device.created[0]);
    EXPECT_EQ(image->DeviceName(), "Test Pattern Camera");
    Frames(2);
    EXPECT_TRUE(device.updates.empty());  // a stopped camera takes no pictures

    image->Play();
    EXPECT_TRUE(image->IsPlaying());
    Frames(3);
    // One upload for each frame played.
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
    // The id is saved first because the image is gone by the time the destroyed list is checked.
    TextureId texture = image->Texture();
    image.reset();
    EXPECT_EQ(device.destroyed.back(), texture);
    Frames(1);
    EXPECT_EQ(view->device, "");
}

// The view on a hidden object gets no updates, yet the state dump shows the camera as it is now:
// a camera left running under a hidden picture must read as running.
TEST_F(TestPatternTest, TheDumpShowsTheCameraAsItIsAlsoUnderAHiddenPicture) {
    camera::SetBackend(std::make_unique<TestPatternCamera>(&runtime::RealTime));
    LoadText(R"({"objects": [{"name": "Character", "active": false, "children": [
        {"name": "Picture", "components": [{"type": "CameraImageView"}]}]}]})");
    // Gives a copy of the fields, or a null JSON value if the path isn't found; indexing that
    // yields null again, so the expectation fails instead of throwing.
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
    // No frame runs after the reset, so the dump itself has to look the camera up.
    EXPECT_EQ(dumped()["device"], "");
}

}  // namespace
}  // namespace salon
