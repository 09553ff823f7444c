// The camera character's live picture: obtains the front camera, and moves the picture object
// between its framing placement (start screen capture) and its play placement. Sits on the
// picture object, which also carries the UiImage that shows the camera texture.
#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/DeviceCamera.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Ui.h"

namespace salon {

class TestCamera : public Component {
    SALON_COMPONENT(TestCamera, Component)
public:
    // Remembers the rest position and starts the "Call" sequence.
    void StartGame();
    // Gets the camera picture (asking for the permission when needed).
    Sequence Call();
    // Framing placement: camera on, mask shown, hair and table hidden.
    void StartCamera();
    // Play placement: camera off, hair and table shown, mask hidden.
    void Stop();

    Vector2 pos;  // local position when the scene started

    // The live image, absent without permission or front camera; owned here for the scene's life.
    CameraImage* CameraPicture() const { return _camera.get(); }

protected:
    bool Resolve(std::string* error) override;

private:
    friend struct TestCameraAccess;

    void OpenFrontCameras(bool logIt);
    void Reparent(GameObject* parent);

    std::unique_ptr<CameraImage> _camera;  // created by Call, not a scene value
    GameObject* _parentEnd = nullptr;      // parent during play
    GameObject* _parentStart = nullptr;    // parent while framing
    GameObject* _hair = nullptr;
    GameObject* _mask = nullptr;
    GameObject* _fon = nullptr;    // background shown while framing
    GameObject* _table = nullptr;  // hidden while framing
    UiImage* _image = nullptr;     // the UiImage of this object, found at load
};

}  // namespace salon
