// The camera character's live picture: obtains the front camera, and moves the picture object
// between its framing placement (start screen capture) and its play placement. The picture object
// carries the UiImage that shows the camera texture. The component itself may sit on another
// object (`_picture` names the picture then): the permission request waits over several frames,
// and a sequence only runs on a shown object, so a scene whose picture starts inside a hidden
// character puts the component on an object that stays shown.
//
// The device camera runs only while its picture is framed on screen: it is opened stopped, starts
// in StartCamera and stops in Stop.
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

    Vector2 pos;  // the picture object's local position when the scene started

    // The live image, absent without permission or front camera; owned here for the scene's life.
    CameraImage* CameraPicture() const { return _camera.get(); }

protected:
    bool Resolve(std::string* error) override;

private:
    friend struct TestCameraAccess;

    void OpenFrontCameras(bool logIt);
    void Reparent(GameObject* parent);
    Transform& Picture() const { return _pictureObject->Node(); }

    std::unique_ptr<CameraImage> _camera;  // created by Call, not a scene value
    GameObject* _parentEnd = nullptr;      // parent during play
    GameObject* _parentStart = nullptr;    // parent while framing
    GameObject* _hair = nullptr;
    GameObject* _mask = nullptr;
    GameObject* _fon = nullptr;      // background shown while framing
    GameObject* _table = nullptr;    // hidden while framing
    GameObject* _picture = nullptr;  // the object showing the picture; absent: this object

    GameObject* _pictureObject = nullptr;  // `_picture` or this object, set at load
    UiImage* _image = nullptr;             // the picture object's UiImage, found at load
    bool _framing = false;                 // between StartCamera and Stop
};

}  // namespace salon
