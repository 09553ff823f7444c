// Linux video capture devices (/dev/video*) through V4L2. Each capture-capable device is listed
// under its card name (a repeated name gets its node added) and counts as front-facing: a desktop
// camera looks at the player. Pictures are read as YUYV 4:2:2 (mmap streaming, or read() where
// that is all the driver offers) without ever blocking the frame; a device that cannot be opened
// or configured is simply absent.
#pragma once

#include <string>

#include "platform/backends/camera/CameraBackend.h"

namespace salon {

class V4l2Camera : public CameraBackend {
public:
    // `deviceFolder` holds the video* nodes (tests point it elsewhere).
    explicit V4l2Camera(std::string deviceFolder = "/dev");

    std::vector<CameraDeviceInfo> Devices() override;
    std::unique_ptr<CameraImage> Create(const std::string& deviceName) override;

private:
    struct Node {
        std::string path;
        CameraDeviceInfo info;
    };
    std::vector<Node> Scan() const;
    std::string _folder;
};

// YUYV (Y0 U Y1 V per two pixels, BT.601 studio range) to RGBA8888. `stride` is the bytes of one
// source row.
void ConvertYuyvToRgba(const uint8_t* yuyv, int width, int height, int stride, uint8_t* rgba);

}  // namespace salon
