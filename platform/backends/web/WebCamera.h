// The front camera of a phone or tablet through the browser's camera interface
// (getUserMedia, facing the user). The browser's own prompt is the permission: granted and
// refused map onto the camera permission of the game. The stream runs only while the image
// plays (the game plays it while the camera character's picture is on screen); its pictures go
// only into the image's texture: nothing is stored or sent.
//
// A browser without a camera interface (a page that is not secure) lists no device; one whose
// camera is missing or busy lists it. Either answers the permission request as refused and tells
// the page (salonPage.notice), so the game plays on with the character's drawn face.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include "platform/backends/camera/CameraBackend.h"

namespace salon {

class WebCamera : public CameraBackend {
public:
    static constexpr const char* kDeviceName = "front camera";
    static constexpr int kWidth = 640, kHeight = 480;

    WebCamera();
    std::vector<CameraDeviceInfo> Devices() override;
    std::unique_ptr<CameraImage> Create(const std::string& deviceName) override;

    bool AsksForPermission() const override { return true; }
    CameraPermissionState Permission() override;
    void RequestPermission() override;
};

}  // namespace salon
