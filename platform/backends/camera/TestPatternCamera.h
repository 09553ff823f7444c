// A camera for demos and tests: one front-facing device, "Test Pattern Camera", whose picture
// is moving colour bars with a smiley wandering over them, so that a live image is plain to see.
// The picture follows the runtime's real-time clock (deterministic headless).
#pragma once

#include "platform/backends/Clock.h"
#include "platform/backends/camera/CameraBackend.h"

namespace salon {

class TestPatternCamera : public CameraBackend {
public:
    static constexpr const char* kDeviceName = "Test Pattern Camera";
    static constexpr int kWidth = 320, kHeight = 240;

    // `clock`: the runtime's real-time clock, which the picture follows.
    explicit TestPatternCamera(Clock clock) : _clock(clock) {}

    std::vector<CameraDeviceInfo> Devices() override;
    std::unique_ptr<CameraImage> Create(const std::string& deviceName) override;

    // Draws the picture at real time `t` seconds into `rgba` (kWidth x kHeight x 4).
    static void DrawPattern(double t, uint8_t* rgba);

private:
    Clock _clock;
};

}  // namespace salon
