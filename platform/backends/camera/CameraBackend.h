// Where camera images come from: V4L2 devices on Linux, a moving test pattern, or nothing. One
// backend serves the run (none until one is installed), and the permission answer is set by the
// run's options.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/DeviceCamera.h"
#include "platform/backends/RenderDevice.h"

namespace salon {

// The camera permission as a backend that asks the user itself sees it.
enum class CameraPermissionState { NotAsked, Asking, Granted, Refused };

class CameraBackend {
public:
    virtual ~CameraBackend() = default;
    virtual std::vector<CameraDeviceInfo> Devices() = 0;
    // Null when there is no such device or it cannot be opened.
    virtual std::unique_ptr<CameraImage> Create(const std::string& deviceName) = 0;

    // A backend whose platform asks the user (a browser's prompt) answers the permission itself
    // and returns true here; the others leave it to camera::SetPermission.
    virtual bool AsksForPermission() const { return false; }
    virtual CameraPermissionState Permission() { return CameraPermissionState::Granted; }
    // Starts asking; the answer shows in Permission() on a later frame.
    virtual void RequestPermission() {}
};

// The common part of every camera image: the streaming texture (made on the runtime's drawing
// device; none without one), registration for the per-frame refresh, Play/Stop state.
class CameraImageBase : public CameraImage {
public:
    CameraImageBase(std::string deviceName, int width, int height);
    ~CameraImageBase() override;

    void Play() override;
    void Stop() override;
    bool IsPlaying() const override { return _playing; }
    const std::string& DeviceName() const override { return _deviceName; }
    int32_t Texture() const override { return _texture; }

    // Called once a frame while playing: fills `rgba` (width x height x 4, row-major) and returns
    // true when there is a new picture; the texture is then updated from it.
    virtual bool Capture(uint8_t* rgba) = 0;
    void Refresh();

    int Width() const { return _width; }
    int Height() const { return _height; }
    // The pixels last handed to the texture.
    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    uint64_t PicturesTaken() const { return _pictures; }

protected:
    // Device work when playing starts or stops; a false Start leaves the image stopped.
    virtual bool StartDevice() { return true; }
    virtual void StopDevice() {}

private:
    std::string _deviceName;
    int _width, _height;
    TextureId _texture = kNoTexture;
    RenderDevice* _device = nullptr;
    bool _playing = false;
    std::vector<uint8_t> _pixels;
    std::vector<uint8_t> _upload;  // the picture as uploaded: rows from the bottom up
    uint64_t _pictures = 0;
};

enum class CameraPermission { Granted, Denied, AskGrant, AskDeny };

namespace camera {
// Installs the backend of the run (null: no camera). Call between frames, after runtime::Create.
void SetBackend(std::unique_ptr<CameraBackend> backend);
// The permission state at start: Granted or Denied as said; Ask* start not granted and a request
// is answered (granted or refused) one frame later.
void SetPermission(CameraPermission permission);
// Back to no camera and a granted permission. Before runtime::Destroy.
void Shutdown();
// The camera image created last that still exists, or null (for the state dump's view).
CameraImage* LastCreated();
}  // namespace camera

}  // namespace salon
