// The frame a device shows, read back as pixels through a PNG file (the way QA screenshots go),
// for tests that compare what two devices or two ways of drawing put on screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/backends/RenderDevice.h"
#include "tests/support/PngPixels.h"

namespace salon::test {

// Writes the device's frame to `path` and reads it back; a failure of either is the test's.
inline PngPixels ReadBackFrame(RenderDevice& device, const std::string& path) {
    std::string error;
    PngPixels image;
    if (!device.SavePng(path, &error) || !image.Read(path, &error)) ADD_FAILURE() << error;
    return image;
}

}  // namespace salon::test
