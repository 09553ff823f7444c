// The camera character in the shipped game scene: the device camera runs exactly while the child
// frames the face, whatever the permission did at the start and whichever screens come between.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/stage/TestCamera.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "platform/backends/camera/CameraBackend.h"
#include "tests/support/DeviceServicesFixture.h"

namespace salon::test {
namespace {

// One front camera whose images write down the frame of every device start and stop.
struct CameraLog {
    std::vector<uint64_t> starts, stops;
};

class CountedImage : public CameraImageBase {
public:
    CountedImage(const std::string& name, CameraLog& log)
        : CameraImageBase(name, 4, 4), _log(log) {}
    ~CountedImage() override { Stop(); }
    bool Capture(uint8_t*) override { return false; }

protected:
    bool StartDevice() override {
        _log.starts.push_back(time::FrameCount());
        return true;
    }
    void StopDevice() override { _log.stops.push_back(time::FrameCount()); }

private:
    CameraLog& _log;
};

class CountedCamera : public CameraBackend {
public:
    explicit CountedCamera(CameraLog& log) : _log(log) {}
    std::vector<CameraDeviceInfo> Devices() override { return {{"Front", true}}; }
    std::unique_ptr<CameraImage> Create(const std::string& name) override {
        return std::make_unique<CountedImage>(name, _log);
    }

private:
    CameraLog& _log;
};

class CameraCharacterSceneTest : public DeviceServicesFixture {
protected:
    void SetUp() override {
        DeviceServicesFixture::SetUp();
        if (!std::filesystem::exists(std::filesystem::path(SALON_SOURCE_DIR) /
                                     "assets/scenes/Scenes_0.json"))
            GTEST_SKIP() << "the game scene Scenes_0 is not assembled yet";
    }
    void Start(CameraPermission permission) {
        camera::SetBackend(std::make_unique<CountedCamera>(log));
        camera::SetPermission(permission);
        LoadScene("Scenes_0");
        Frames(60);  // the bootstrap, the permission answer, the buttons sliding in
    }
    // Clicks a side button between frames and returns the frame it happened in.
    uint64_t Click(const char* button) {
        uint64_t frame = time::FrameCount();
        Get<UiButton>(std::string("SideButtons/") + button)->Click();
        Frames(60);
        return frame;
    }
    bool Playing() {
        CameraImage* image = Get<TestCamera>("Systems/CameraCharacter")->CameraPicture();
        return image && image->IsPlaying();
    }
    CameraLog log;
};

TEST_F(CameraCharacterSceneTest, TheCameraRunsOnlyWhileTheFaceIsFramed) {
    for (CameraPermission p : {CameraPermission::Granted, CameraPermission::AskGrant}) {
        SCOPED_TRACE(p == CameraPermission::Granted ? "granted before" : "asked and granted");
        log = {};
        Start(p);
        ASSERT_NE(Get<TestCamera>("Systems/CameraCharacter")->CameraPicture(), nullptr)
            << "the camera is there, opened";
        EXPECT_FALSE(Playing()) << "start screen";

        Click("Left_1");
        EXPECT_FALSE(Playing()) << "play with character 1";
        Click("Back");
        const uint64_t framed = Click("Left_0");
        EXPECT_TRUE(Playing()) << "framing";
        const uint64_t shutter = Click("Shutter");
        EXPECT_FALSE(Playing()) << "play with the camera character";
        Click("Photo");
        EXPECT_FALSE(Playing()) << "photo";
        Click("Back");
        Get<UiButton>("SideButtons/Right_0")->Click();
        runtime::DeliverHostMessage("ClientIdeObject", "callMsg", "1");  // the video was watched
        Frames(60);
        ASSERT_TRUE(Find("Stage/Players/Player_3")->ActiveInHierarchy()) << "character 3 plays";
        EXPECT_FALSE(Playing()) << "play with character 3";
        Click("Back");
        EXPECT_FALSE(Playing()) << "start screen after Home";
        Click("Quit");  // a scene change releases the camera without starting it

        EXPECT_EQ(log.starts, std::vector<uint64_t>{framed});
        EXPECT_EQ(log.stops, std::vector<uint64_t>{shutter});
        EXPECT_FALSE(Logged("hidden object")) << "no sequence or animator dropped on the way";
    }
}

// A refused permission opens nothing, and framing still shows the drawn face in its frame.
TEST_F(CameraCharacterSceneTest, ARefusedPermissionNeverStartsACamera) {
    Start(CameraPermission::AskDeny);
    Click("Left_0");
    EXPECT_TRUE(Find("Stage/Players/Player_0/CameraFrame/Mask")->ActiveInHierarchy());
    Click("Shutter");
    EXPECT_EQ(Get<TestCamera>("Systems/CameraCharacter")->CameraPicture(), nullptr);
    EXPECT_TRUE(log.starts.empty());
    EXPECT_FALSE(Logged("hidden object"));
}

}  // namespace
}  // namespace salon::test
