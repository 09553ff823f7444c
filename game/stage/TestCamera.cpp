#include "game/stage/TestCamera.h"

#include "platform/Log.h"

namespace salon {

SALON_REFLECT(TestCamera) {
    SALON_FIELD(_parentEnd).Required();
    SALON_FIELD(_parentStart).Required();
    SALON_FIELD(_hair).Required();
    SALON_FIELD(_mask).Required();
    SALON_FIELD(_fon).Required();
    SALON_FIELD(_table).Required();
    SALON_FIELD(pos);
    SALON_FIELD(_picture);
    SALON_METHOD(StartGame);
    SALON_METHOD(StartCamera);
    SALON_METHOD(Stop);
}

bool TestCamera::Resolve(std::string* error) {
    _pictureObject = _picture ? _picture : &Owner();
    _image = _pictureObject->GetComponent<UiImage>();
    if (!_image) {
        *error = _picture ? "field \"_picture\": the object needs a UiImage to show the picture"
                          : "the object needs a UiImage to show the camera picture (or name the "
                            "object that has one in \"_picture\")";
        return false;
    }
    return true;
}

void TestCamera::StartGame() {
    Vector3 p = Picture().LocalPosition();
    pos = {p.x, p.y};
    StartSequence("Call", Call());
}

void TestCamera::OpenFrontCameras(bool logIt) {
    for (const CameraDeviceInfo& device : camera::Devices()) {
        if (!device.isFrontFacing) continue;
        std::unique_ptr<CameraImage> image = camera::Create(device.name);
        if (!image) continue;  // the device could not be opened: keep what we have
        // With several front cameras the last one is kept; the one it replaces is released.
        // It is opened stopped and runs only while framed: a phone shows its camera light
        // whenever the camera runs, and a picture nobody sees must not light it.
        _camera = std::move(image);
        if (_framing) _camera->Play();  // the answer came while the child frames the face
        _image->SetMainTexture(_camera->Texture());
        // The scene keeps the picture switched off until there is a camera to show, so that
        // without one the character's drawn face shows instead of a blank box.
        _image->SetEnabled(true);
        if (logIt) Log("true");
    }
}

Sequence TestCamera::Call() {
    if (camera::PermissionGranted()) {
        OpenFrontCameras(true);
        co_return;
    }
    camera::RequestPermission();
    while (camera::RequestPending()) co_await wait::NextFrame();
    if (camera::PermissionGranted()) OpenFrontCameras(false);
}

// The picture keeps its own local rotation and scale under the new parent (its position is set
// right after). Re-parenting that keeps the world placement would rewrite the top-to-bottom mirror
// as a half turn with a sideways mirror, and the next placement's scale would then flip the
// picture sideways.
void TestCamera::Reparent(GameObject* parent) {
    Picture().SetParent(&parent->Node(), false);
}

void TestCamera::StartCamera() {
    Transform& t = Picture();
    _framing = true;
    _table->SetActive(false);
    if (_camera && camera::PermissionGranted()) _camera->Play();
    _fon->SetActive(true);
    t.SetLocalScale({3, -2.2f, 0});  // negative y: the picture is mirrored top to bottom
    Reparent(_parentStart);
    _hair->SetActive(false);
    _mask->SetActive(true);
    t.SetLocalPosition({pos.x, pos.y - 1, 0});
}

void TestCamera::Stop() {
    Transform& t = Picture();
    _framing = false;
    if (_camera && camera::PermissionGranted()) _camera->Stop();
    _fon->SetActive(false);
    t.SetLocalScale({2, -1.6f, 0});
    Reparent(_parentEnd);
    _hair->SetActive(true);
    _mask->SetActive(false);
    _table->SetActive(true);
    t.SetLocalPosition({pos.x, pos.y, 0});
}

}  // namespace salon
