#include "platform/backends/sdl/SdlWindowDevice.h"

#include <gtest/gtest.h>

namespace salon {
namespace {

TEST(SdlWindowDeviceGameSize, WindowsNarrowerThanFourByThreeAreLetterboxed) {
    struct Case {
        int windowW, windowH, gameW, gameH;
    };
    for (Case c :
         {Case{1920, 1080, 1920, 1080}, Case{1280, 720, 1280, 720}, Case{2400, 600, 2400, 600},
          Case{960, 720, 960, 720}, Case{2048, 1536, 2048, 1536}, Case{1000, 1000, 1000, 750},
          Case{720, 1280, 720, 540}, Case{1, 100, 1, 1}}) {
        int w = 0, h = 0;
        SdlWindowDevice::GameSize(c.windowW, c.windowH, &w, &h);
        EXPECT_EQ(w, c.gameW) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(h, c.gameH) << c.windowW << "x" << c.windowH;
    }
}

}  // namespace
}  // namespace salon
