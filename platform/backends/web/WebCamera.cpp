/*
 * Opens the browser's camera on demand and copies its pictures into the game's memory. The browser
 * works asynchronously, so the calls from C++ only start something and return; the results land in
 * one state object on the page, which later calls read. WebCamera sets up that object and reports
 * its permission, while the image it creates starts and stops the stream and takes pictures from
 * it. Permission and playing use separate streams: a request closes the one it is given, and a
 * start opens its own.
 */
#include "platform/backends/web/WebCamera.h"

#include <emscripten.h>

namespace salon {

namespace {

// The page-side state lives in globalThis.salonCamera: the permission (0 not asked, 1 asking,
// 2 granted, 3 refused), the stream, a hidden video element and a canvas to read pictures from.
// clang-format off
EM_JS(int, salon_camera_setup, (), {
    const media = navigator.mediaDevices;
    if (!media || typeof media.getUserMedia !== "function") return 0;
    if (globalThis.salonCamera) return 1;
    const cam = globalThis.salonCamera = { permission: 0, stream: null, video: null, canvas: null };
    // A permission given on an earlier visit needs no prompt.
    if (navigator.permissions && navigator.permissions.query) {
        // The answer comes later, so the permission reads 0 until then. A request made in the
        // meantime has already moved it off 0, and its result must not be overwritten. A state
        // such as "prompt" leaves it at 0.
        navigator.permissions.query({ name: "camera" }).then((status) => {
            if (cam.permission !== 0) return;
            if (status.state === "granted") cam.permission = 2;
            if (status.state === "denied") cam.permission = 3;
        }, () => {});
    }
    return 1;
});

EM_JS(int, salon_camera_permission, (), {
    return globalThis.salonCamera ? globalThis.salonCamera.permission : 0;
});

// Returns at once; the outcome shows up later in the permission. A call while the browser is still
// asking does nothing, but one after a refusal asks again.
EM_JS(void, salon_camera_request, (), {
    if (!navigator.mediaDevices || typeof navigator.mediaDevices.getUserMedia !== "function") {
        // Browsers offer the camera only to secure pages (https, or this machine's own address).
        globalThis.salonCamera = { permission: 3, stream: null };
        const text = "This browser gives the game no camera here (only a secure page may use " +
                     "it): the character keeps the drawn face.";
        console.warn("salon: " + text);
        if (globalThis.salonPage && globalThis.salonPage.notice) globalThis.salonPage.notice(text);
        return;
    }
    const cam = globalThis.salonCamera;
    if (!cam || cam.permission === 1) return;
    cam.permission = 1;
    navigator.mediaDevices.getUserMedia({ video: { facingMode: "user" }, audio: false })
        .then((stream) => {
            // Granted. The stream runs only while the picture plays: close it until then.
            for (const track of stream.getTracks()) track.stop();
            cam.permission = 2;
        }, (error) => {
            cam.permission = 3;
            const refused = error && (error.name === "NotAllowedError" || error.name === "SecurityError");
            const text = refused ? "The camera was not allowed: the character keeps the drawn face."
                                 : "No camera could be opened (" + (error && error.name) +
                                   "): the character keeps the drawn face.";
            console.warn("salon: " + text);
            if (!refused && globalThis.salonPage && globalThis.salonPage.notice) globalThis.salonPage.notice(text);
        });
});

// The checks on stream and starting keep a repeated call from opening a second stream. Setting
// wanted after the request is early enough, since promise callbacks do not run until the current
// script has returned.
EM_JS(void, salon_camera_start, (), {
    const cam = globalThis.salonCamera;
    if (!cam || cam.stream || cam.starting) return;
    cam.starting = true;
    navigator.mediaDevices.getUserMedia({ video: { facingMode: "user" }, audio: false })
        .then((stream) => {
            cam.starting = false;
            if (!cam.wanted) {  // stopped while the browser was opening it
                for (const track of stream.getTracks()) track.stop();
                return;
            }
            cam.stream = stream;
            if (!cam.video) {
                // Made once and reused by later starts. Browsers let a muted video play without a
                // tap, and iPhones need playsinline to keep it from going full screen.
                cam.video = document.createElement("video");
                cam.video.muted = true;
                cam.video.playsInline = true;
                cam.video.setAttribute("playsinline", "");
            }
            cam.video.srcObject = stream;
            cam.video.play().catch(() => {});
        }, (error) => {
            cam.starting = false;
            console.warn("salon: the camera could not start (" + (error && error.name) + ")");
        });
    cam.wanted = true;
});

// Clearing wanted makes a stream that is still being opened close on arrival; stopping the tracks
// is what releases the camera. The video and canvas stay for the next start.
EM_JS(void, salon_camera_stop, (), {
    const cam = globalThis.salonCamera;
    if (!cam) return;
    cam.wanted = false;
    if (cam.stream) for (const track of cam.stream.getTracks()) track.stop();
    cam.stream = null;
    if (cam.video) cam.video.srcObject = null;
});

// Copies the newest picture, cut to fill width x height, into rgba; 0 when there is none yet.
EM_JS(int, salon_camera_capture, (unsigned char* rgba, int width, int height), {
    const cam = globalThis.salonCamera;
    const video = cam && cam.video;
    if (!cam || !cam.stream || !video || video.readyState < 2 || !video.videoWidth) return 0;
    if (!cam.canvas) {
        // The canvas keeps the size of the first capture, so every call must pass the same width
        // and height.
        cam.canvas = document.createElement("canvas");
        cam.canvas.width = width;
        cam.canvas.height = height;
        cam.context = cam.canvas.getContext("2d", { willReadFrequently: true });
    }
    const vw = video.videoWidth, vh = video.videoHeight;
    const scale = Math.max(width / vw, height / vh);
    const sw = width / scale, sh = height / scale;
    // A front camera shows the child as in a mirror.
    cam.context.setTransform(-1, 0, 0, 1, width, 0);
    cam.context.drawImage(video, (vw - sw) / 2, (vh - sh) / 2, sw, sh, 0, 0, width, height);
    HEAPU8.set(cam.context.getImageData(0, 0, width, height).data, rgba);
    return 1;
});
// clang-format on

class WebCameraImage : public CameraImageBase {
public:
    WebCameraImage()
        : CameraImageBase(WebCamera::kDeviceName, WebCamera::kWidth, WebCamera::kHeight) {}
    // Stops the camera here because the base destructor runs when this class's override can no
    // longer be reached.
    ~WebCameraImage() override { StopDevice(); }
    // The buffer must hold 640 x 480 x 4 bytes. The picture is scaled to cover that area and the
    // overhang is cut evenly: for a 1280 x 720 video the scale is max(0.5, 0.667), so the middle
    // 960 x 720 is used and 160 pixels are dropped on each side. False leaves the buffer
    // untouched.
    bool Capture(uint8_t* rgba) override {
        return salon_camera_capture(rgba, WebCamera::kWidth, WebCamera::kHeight) != 0;
    }

protected:
    // A camera that fails to open is reported only on the console; Capture then goes on returning
    // false.
    bool StartDevice() override {
        salon_camera_start();
        return true;  // pictures come once the browser has opened the camera
    }
    void StopDevice() override { salon_camera_stop(); }
};

}  // namespace

WebCamera::WebCamera() {
    salon_camera_setup();
}

// Setup can be called repeatedly: once the state exists it is kept, permission included.
std::vector<CameraDeviceInfo> WebCamera::Devices() {
    if (!salon_camera_setup()) return {};
    return {{kDeviceName, true}};
}

std::unique_ptr<CameraImage> WebCamera::Create(const std::string& deviceName) {
    if (deviceName != kDeviceName || !salon_camera_setup()) return nullptr;
    return std::make_unique<WebCameraImage>();
}

CameraPermissionState WebCamera::Permission() {
    switch (salon_camera_permission()) {
        case 0:
            return CameraPermissionState::NotAsked;
        case 1:
            return CameraPermissionState::Asking;
        case 2:
            return CameraPermissionState::Granted;
        default:
            return CameraPermissionState::Refused;
    }
}

void WebCamera::RequestPermission() {
    salon_camera_request();
}

}  // namespace salon
