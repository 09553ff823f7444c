// The camera facility: devices and images from the installed backend, the permission answer, and
// the per-frame refresh of playing images.
#include "platform/DeviceCamera.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/backends/camera/CameraBackend.h"
#include "platform/runtime/World.h"

namespace salon {

namespace {

std::unique_ptr<CameraBackend> g_backend;
std::vector<CameraImageBase*> g_images;  // every live image, in creation order

CameraPermission g_permission = CameraPermission::Granted;
bool g_granted = true;
bool g_pending = false;
uint64_t g_requestFrame = 0;

uint64_t FrameNow() {
    World* w = World::TryGet();
    return w ? w->frameCount : 0;
}

// A request is answered on the first frame after the one it was made in.
void ResolveRequest() {
    if (!g_pending || FrameNow() <= g_requestFrame) return;
    g_pending = false;
    g_granted = g_permission == CameraPermission::AskGrant;
}

// Playing images take a new picture once a frame, after the updates.
class CameraLayer : public OverlayLayer {
public:
    bool TakePress(Vector2) override { return false; }
    void Frame() override {
        uint64_t frame = FrameNow();
        if (frame == _lastFrame) return;
        _lastFrame = frame;
        for (size_t i = 0; i < g_images.size(); ++i)
            if (g_images[i]->IsPlaying()) g_images[i]->Refresh();
    }
    void Draw() override {}

    World* _world = nullptr;
    uint64_t _lastFrame = ~uint64_t{0};
};
CameraLayer g_layer;

void Detach() {
    World* w = World::TryGet();
    if (w && g_layer._world == w) std::erase(w->overlays, &g_layer);
    g_layer._world = nullptr;
}

}  // namespace

// ---- images

CameraImageBase::CameraImageBase(std::string deviceName, int width, int height)
    : _deviceName(std::move(deviceName)), _width(width), _height(height) {
    _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    _upload.assign(_pixels.size(), 0);
    World* w = World::TryGet();
    if (w && w->device) {
        _device = w->device;
        _texture = _device->CreateStreamingTexture(width, height);
    }
    g_images.push_back(this);
}

CameraImageBase::~CameraImageBase() {
    // Subclasses stop their device in their own destructor; here only the shared state goes.
    std::erase(g_images, this);
    World* w = World::TryGet();
    if (_texture != kNoTexture && w && w->device == _device) _device->DestroyTexture(_texture);
}

void CameraImageBase::Play() {
    // Without the permission a phone shows no picture: the image stays stopped.
    if (_playing || !camera::PermissionGranted()) return;
    _playing = StartDevice();
}

void CameraImageBase::Stop() {
    if (!_playing) return;
    StopDevice();
    _playing = false;  // the texture keeps the last picture
}

void CameraImageBase::Refresh() {
    if (!Capture(_pixels.data())) return;
    ++_pictures;
    World* w = World::TryGet();
    if (_texture != kNoTexture && w && w->device == _device) {
        // A phone's camera texture holds its rows from the bottom up; the game shows it through a
        // top-to-bottom mirror (a negative y scale). Upload ours the same way so the picture
        // stands upright on every platform.
        const size_t row = static_cast<size_t>(_width) * 4;
        for (int y = 0; y < _height; ++y)
            std::copy_n(_pixels.data() + static_cast<size_t>(y) * row, row,
                        _upload.data() + static_cast<size_t>(_height - 1 - y) * row);
        _device->UpdateTexture(_texture, _upload.data(), _width * 4);
    }
}

// ---- facility

namespace camera {

std::vector<CameraDeviceInfo> Devices() {
    return g_backend ? g_backend->Devices() : std::vector<CameraDeviceInfo>{};
}

std::unique_ptr<CameraImage> Create(const std::string& deviceName) {
    return g_backend ? g_backend->Create(deviceName) : nullptr;
}

namespace {
// The backend that answers the permission itself, or null.
CameraBackend* Asker() {
    return g_backend && g_backend->AsksForPermission() ? g_backend.get() : nullptr;
}
}  // namespace

bool PermissionGranted() {
    if (CameraBackend* b = Asker()) return b->Permission() == CameraPermissionState::Granted;
    ResolveRequest();
    return g_granted;
}

void RequestPermission() {
    if (CameraBackend* b = Asker()) {
        if (b->Permission() == CameraPermissionState::NotAsked) b->RequestPermission();
        return;
    }
    ResolveRequest();
    if (g_granted || g_pending) return;
    g_pending = true;
    g_requestFrame = FrameNow();
}

bool RequestPending() {
    if (CameraBackend* b = Asker()) return b->Permission() == CameraPermissionState::Asking;
    ResolveRequest();
    return g_pending;
}

void SetBackend(std::unique_ptr<CameraBackend> backend) {
    Detach();
    g_backend = std::move(backend);
    World* w = World::TryGet();
    if (!g_backend || !w) return;
    g_layer._world = w;
    g_layer._lastFrame = ~uint64_t{0};
    w->overlays.push_back(&g_layer);
}

void SetPermission(CameraPermission permission) {
    g_permission = permission;
    g_granted = permission == CameraPermission::Granted;
    g_pending = false;
}

void Shutdown() {
    Detach();
    g_backend.reset();
    SetPermission(CameraPermission::Granted);
}

CameraImage* LastCreated() {
    return g_images.empty() ? nullptr : g_images.back();
}

}  // namespace camera

}  // namespace salon
