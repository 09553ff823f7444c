// The device camera image and its permission.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace salon {

struct CameraDeviceInfo {
    std::string name;
    bool isFrontFacing = false;
};

// A live image from one camera device, shown as the main texture of a UiImage. Owned by whoever
// creates it; it stops when destroyed.
class CameraImage {
public:
    virtual ~CameraImage() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual const std::string& DeviceName() const = 0;
    // The texture to hand to UiImage::SetMainTexture (updated every frame while playing).
    virtual int32_t Texture() const = 0;
};

namespace camera {
std::vector<CameraDeviceInfo> Devices();
// Null when the device does not exist or cannot be opened.
std::unique_ptr<CameraImage> Create(const std::string& deviceName);

bool PermissionGranted();
// Asks for the permission; the answer comes on a later frame (RequestPending turns false).
void RequestPermission();
bool RequestPending();
}  // namespace camera

}  // namespace salon
