/*
 * Runs the camera component against a fake backend and checks which devices it opens for each
 * permission answer, when the camera plays, and how the picture and the stage objects change
 * between framing and play. Start puts the backend, the permission and the log catcher in place,
 * loads the scene and calls StartGame. The tests then switch to framing with StartCamera and back
 * with Stop. The backend writes the device names it is asked for into a list owned by the fixture,
 * which the tests read.
 */
#include "game/stage/TestCamera.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backends/camera/CameraBackend.h"
#include "platform/backends/camera/TestPatternCamera.h"
#include "tests/support/LogCatcher.h"
#include "tests/support/RuntimeFixture.h"

namespace salon::test {
namespace {

// The picture object lives in the play parent at (0.5, -0.3), inside a head that starts hidden
// as the camera character does; the component sits on an object that stays shown. The framing
// parent stands apart.
constexpr const char* kScene = R"({"objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera"}]},
    {"name": "Head", "active": false, "position": [0, 1], "children": [
        {"name": "End", "children": [
            {"name": "Picture", "position": [0.5, -0.3], "scale": [2, -1.6, 0], "components": [
                {"type": "UiImage", "enabled": false}]}]}]},
    {"name": "CameraCharacter", "components": [
        {"type": "TestCamera", "fields": {"_parentEnd": "Head/End", "_parentStart": "Frame",
            "_hair": "Hair", "_mask": "Frame/Mask", "_fon": "Fon", "_table": "Table",
            "_picture": "Head/End/Picture"}}]},
    {"name": "Frame", "position": [0, 2.5], "children": [{"name": "Mask", "active": false}]},
    {"name": "Hair"}, {"name": "Fon", "active": false}, {"name": "Table"}]})";

// A back camera and two front ones; records the devices it opened.
class TwoCameras : public CameraBackend {
public:
    std::vector<CameraDeviceInfo> Devices() override {
        return {{"Front A", true}, {"Back", false}, {"Front B", true}};
    }
    // Notes the requested name, then opens the test pattern whatever the name was, so no real
    // device is needed.
    std::unique_ptr<CameraImage> Create(const std::string& name) override {
        created.push_back(name);
        return _pattern.Create(TestPatternCamera::kDeviceName);
    }
    // A reference, because the backend itself is handed over to the camera module while the test
    // still reads the names. The list must outlive the backend.
    std::vector<std::string>& created;
    explicit TwoCameras(std::vector<std::string>& c) : created(c) {}

private:
    TestPatternCamera _pattern{&runtime::RealTime};
};

class TestCameraTest : public RuntimeFixture {
protected:
    void TearDown() override {
        log.reset();
        // Runs while the list the backend refers to still exists, since fixture members are
        // destroyed only after TearDown.
        camera::Shutdown();
        RuntimeFixture::TearDown();
    }
    // Loads the scene with a camera backend and permission, then runs the bootstrap's call.
    void Start(CameraPermission permission) {
        camera::SetBackend(std::make_unique<TwoCameras>(created));
        camera::SetPermission(permission);
        // Replaces the catcher of an earlier Start, so tests that call Start in a loop count only
        // the lines of the current round. It comes before the load, so lines logged while loading
        // are caught too.
        log.emplace();
        LoadText(kScene);
        picture = Find("Head/End/Picture");
        tc = Get<TestCamera>("CameraCharacter");
        image = picture->GetComponent<UiImage>();
        tc->StartGame();
    }
    int TrueLines() {
        int n = 0;
        // Only a line that is exactly "true" counts; the comparison adds 1 or 0.
        for (const std::string& l : log->Lines()) n += l == "true";
        return n;
    }
    // at() throws for a path that Keep did not store, where operator[] would quietly add a null
    // pointer.
    GameObject* O(const char* path) { return objects.at(path); }
    // Call it after each Start, because the pointers belong to the scene that was loaded last.
    void Keep() {
        for (const char* p : {"Hair", "Fon", "Table", "Frame", "Frame/Mask", "Head/End", "Head"})
            objects[p] = Find(p);
    }

    std::vector<std::string> created;
    std::optional<test::LogCatcher> log;  // from Start on
    std::map<std::string, GameObject*> objects;
    GameObject* picture = nullptr;
    TestCamera* tc = nullptr;
    UiImage* image = nullptr;
};

// Opened at once, but stopped: the camera runs only while its picture is framed.
TEST_F(TestCameraTest, GrantedPermissionOpensTheFrontCamerasStopped) {
    Start(CameraPermission::Granted);
    // "Back" stands between the two front cameras in the device list, so this shows it is skipped
    // and that the front ones open in list order.
    EXPECT_EQ(created, (std::vector<std::string>{"Front A", "Front B"}));
    ASSERT_NE(tc->CameraPicture(), nullptr);
    EXPECT_EQ(tc->CameraPicture(), camera::LastCreated()) << "the last front camera stays";
    EXPECT_FALSE(tc->CameraPicture()->IsPlaying());
    EXPECT_EQ(image->MainTexture(), tc->CameraPicture()->Texture());
    EXPECT_TRUE(image->Enabled()) << "the picture shows once there is a camera";
    EXPECT_EQ(TrueLines(), 2) << "one line per front camera";
}

// The request outlives the hidden picture; where the answer lands decides whether it runs.
TEST_F(TestCameraTest, AskedPermissionOpensTheCameraAndRunsItOnlyWhileFraming) {
    struct Case {
        bool framing;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.framing ? "answered while framing" : "answered on the start screen");
        Start(CameraPermission::AskGrant);
        EXPECT_EQ(tc->CameraPicture(), nullptr);
        // No camera exists yet at this point, so the component has to remember that framing began
        // and start the camera when the answer arrives.
        if (c.framing) tc->StartCamera();
        Frames(3);
        ASSERT_NE(tc->CameraPicture(), nullptr);
        EXPECT_EQ(tc->CameraPicture()->IsPlaying(), c.framing);
        EXPECT_TRUE(log->Lines().empty())
            << "no log line after a request, and no warning: " << log->All();
        // In the first round the camera was never started, so this also covers Stop on a camera
        // that is not playing.
        tc->Stop();
        EXPECT_FALSE(tc->CameraPicture()->IsPlaying());
    }
}

TEST_F(TestCameraTest, FramingAndPlayPlacements) {
    Start(CameraPermission::Granted);
    Keep();
    Frames(1);
    tc->StartCamera();
    EXPECT_TRUE(tc->CameraPicture()->IsPlaying());
    EXPECT_EQ(picture->Node().Parent(), &O("Frame")->Node());
    // Local values, measured from the new parent: Frame is at y 2.5, so the picture's centre lands
    // at 2.5 - 1.3 = 1.2. In play it is at 1 - 0.3 = 0.7, from the head at y 1.
    EXPECT_EQ(picture->Node().LocalPosition(), Vector3(0.5f, -1.3f, 0));
    EXPECT_EQ(picture->Node().LocalScale(), Vector3(3, -2.2f, 0));
    EXPECT_FALSE(O("Hair")->ActiveSelf());
    EXPECT_TRUE(O("Frame/Mask")->ActiveSelf());
    EXPECT_TRUE(O("Fon")->ActiveSelf());
    EXPECT_FALSE(O("Table")->ActiveSelf());
    tc->Stop();
    EXPECT_FALSE(tc->CameraPicture()->IsPlaying());
    EXPECT_EQ(picture->Node().Parent(), &O("Head/End")->Node());
    // Moving back under the old parent is not enough, since the framing position and scale would
    // remain; both must return to the scene's values.
    EXPECT_EQ(picture->Node().LocalPosition(), Vector3(0.5f, -0.3f, 0)) << "exactly where it began";
    EXPECT_EQ(picture->Node().LocalScale(), Vector3(2, -1.6f, 0));
    // The mirroring comes from the negative y scale alone, so the rotation must stay untouched.
    EXPECT_EQ(picture->Node().LocalRotation(), Quaternion::Identity()) << "mirrored top to bottom";
    EXPECT_TRUE(O("Hair")->ActiveSelf());
    EXPECT_FALSE(O("Frame/Mask")->ActiveSelf());
    EXPECT_FALSE(O("Fon")->ActiveSelf());
    EXPECT_TRUE(O("Table")->ActiveSelf());
}

TEST_F(TestCameraTest, RefusedPermissionStillMovesTheObjects) {
    for (CameraPermission p : {CameraPermission::Denied, CameraPermission::AskDeny}) {
        // The list lives through both rounds, so it is emptied to make each round prove that it
        // opened nothing itself.
        created.clear();
        Start(p);
        Keep();
        // Gives the AskDeny answer time to arrive; Denied is settled from the start.
        Frames(3);
        EXPECT_EQ(tc->CameraPicture(), nullptr);
        EXPECT_TRUE(created.empty());
        EXPECT_FALSE(image->Enabled()) << "no blank picture over the drawn face";
        // There is no camera picture here, so StartCamera and Stop must both cope with a null one
        // and still move the objects.
        tc->StartCamera();
        EXPECT_EQ(picture->Node().Parent(), &O("Frame")->Node());
        EXPECT_TRUE(O("Frame/Mask")->ActiveSelf());
        tc->Stop();
        EXPECT_EQ(picture->Node().Parent(), &O("Head/End")->Node());
        EXPECT_TRUE(O("Hair")->ActiveSelf());
    }
}

}  // namespace
}  // namespace salon::test
