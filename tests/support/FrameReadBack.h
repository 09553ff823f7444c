// The frame a device shows, read back as pixels through a PNG file (the way QA screenshots go),
// for tests that compare what two devices or two ways of drawing put on screen; and the windows
// such tests open.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backends/RenderDevice.h"
#include "platform/backends/sdl/SdlWindowDevice.h"
#include "tests/support/PngPixels.h"
#include "tests/support/WindowTests.h"

namespace salon::test {

// Writes the device's frame to `path` and reads it back; a failure of either is the test's.
inline PngPixels ReadBackFrame(RenderDevice& device, const std::string& path) {
    std::string error;
    PngPixels image;
    if (!device.SavePng(path, &error) || !image.Read(path, &error)) ADD_FAILURE() << error;
    return image;
}

// A window of the tests, keeping its frame as KeptFrameUnderTest says unless `kept` is given.
inline std::unique_ptr<SdlWindowDevice> OpenWindow(int width, int height, std::string* error,
                                                   KeptFrame kept = KeptFrameUnderTest()) {
    SdlWindowDeviceDef def;
    def.width = width;
    def.height = height;
    def.title = "Test";
    def.keptFrame = kept;
    return SdlWindowDevice::Create(def, error);
}

}  // namespace salon::test
