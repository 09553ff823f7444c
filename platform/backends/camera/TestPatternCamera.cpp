/*
 * Serves one made-up camera whose picture is computed from a clock reading alone, with no device
 * behind it. Create hands out an image that holds the camera's clock; once a frame while playing,
 * Capture reads that clock and has DrawPattern fill the whole RGBA buffer. Nothing is remembered
 * between pictures, so equal times give equal pixels.
 */
#include "platform/backends/camera/TestPatternCamera.h"

#include <cmath>

namespace salon {

namespace {

class TestPatternImage : public CameraImageBase {
public:
    explicit TestPatternImage(Clock clock)
        : CameraImageBase(TestPatternCamera::kDeviceName, TestPatternCamera::kWidth,
                          TestPatternCamera::kHeight),
          _clock(clock) {}
    bool Capture(uint8_t* rgba) override {
        TestPatternCamera::DrawPattern(_clock(), rgba);
        return true;
    }

private:
    Clock _clock;
};

}  // namespace

std::vector<CameraDeviceInfo> TestPatternCamera::Devices() {
    return {{kDeviceName, true}};
}

std::unique_ptr<CameraImage> TestPatternCamera::Create(const std::string& deviceName) {
    if (deviceName != kDeviceName) return nullptr;
    return std::make_unique<TestPatternImage>(_clock);
}

void TestPatternCamera::DrawPattern(double t, uint8_t* rgba) {
    static const uint8_t bars[7][3] = {{235, 235, 235}, {235, 235, 16}, {16, 235, 235},
                                       {16, 235, 16},   {235, 16, 235}, {235, 16, 16},
                                       {16, 16, 235}};
    // Rounded up so that seven bars cover the width: (320 + 6) / 7 = 46, and the last column gives
    // 319 / 46 = 6.
    const int barWidth = (kWidth + 6) / 7;
    const int shift = static_cast<int>(std::fmod(t * 40.0, static_cast<double>(kWidth)));
    // The smiley wanders on a slow figure of eight.
    const float cx = kWidth * (0.5f + 0.3f * static_cast<float>(std::sin(t * 0.9)));
    // The centre stays within 64 to 256 across and 60 to 180 down, so a face of radius 48 never
    // leaves the picture.
    const float cy = kHeight * (0.5f + 0.25f * static_cast<float>(std::sin(t * 1.8)));
    const float r = kHeight * 0.2f;
    const float eye = r * 0.14f;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = rgba + (static_cast<size_t>(y) * kWidth + x) * 4;
            const uint8_t* c = bars[((x + shift) % kWidth) / barWidth % 7];
            uint8_t red = c[0], green = c[1], blue = c[2];
            float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
            float d2 = dx * dx + dy * dy;
            if (d2 <= r * r) {
                red = 255, green = 214, blue = 60;  // face
                // Rows count downwards, so the eyes lie at negative dy; fabs folds the two sides
                // together and one test draws both eyes.
                float ex = std::fabs(dx) - r * 0.35f, ey = dy + r * 0.3f;
                bool isEye = ex * ex + ey * ey <= eye * eye;
                float d = std::sqrt(d2);
                bool isMouth = dy > r * 0.1f && d > r * 0.5f && d < r * 0.64f;
                bool isRim = d > r * 0.93f;
                if (isEye || isMouth || isRim) red = green = blue = 40;
            }
            p[0] = red;
            p[1] = green;
            p[2] = blue;
            p[3] = 255;
        }
    }
}

}  // namespace salon
