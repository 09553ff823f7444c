// Shows the state of the device camera image in the state dump: put it on the object that shows
// the camera picture. Fields (kept current every frame, not read from the scene): `device` (the
// device name of the camera image created last that still exists, empty without one) and
// `isPlaying`. A hidden object gets no updates, so the state dump refreshes the view as it
// writes it: a camera left running under a hidden picture reads as running.
//
// The camera image itself (CameraImage, DeviceCamera.h) is owned by a game component and is not
// a component; this view is how a test or QA script sees it.
#pragma once

#include <string>

#include "platform/Component.h"

namespace salon {

class CameraImageView : public Component {
    SALON_COMPONENT(CameraImageView, Component)
public:
    std::string device;
    bool isPlaying = false;

    // Reads the camera image's state now.
    void Refresh();

protected:
    void Awake() override { Refresh(); }
    void Update() override { Refresh(); }
};

}  // namespace salon
