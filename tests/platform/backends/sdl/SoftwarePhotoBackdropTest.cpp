// The headless picture of the stage photo backdrop: its turned spotlights are large textured
// triangles, which SDL's software rasteriser used to draw as streaks of stray colour (or crash
// on). A spotlight is a pale, half-transparent cone, so over the backdrop it can only lighten
// red and green; the streaks broke that everywhere they fell.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/Mananger.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/UiButton.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFiles.h"

namespace salon::test {
namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[static_cast<size_t>(y * width + x) * 4]; }
};

class SoftwarePhotoBackdropTest : public RuntimeFixture {
protected:
    void SetUp() override {
        withDevice = true;
        config.width = 1920;
        config.height = 1080;
        RuntimeFixture::SetUp();
        if (!fs::exists(fs::path(SALON_SOURCE_DIR) / "assets/scenes/Scenes_0.json"))
            GTEST_SKIP() << "the game scene Scenes_0 is not assembled yet";
        LoadScene("Scenes_0");
        Frames(60);
    }
    void TearDown() override {
        time::SetTimeScale(1);
        RuntimeFixture::TearDown();
    }
    Picture Take() {
        Frames(1);
        std::string error;
        EXPECT_TRUE(runtime::Screenshot(_png, &error)) << error;
        Picture p;
        SDL_Surface* loaded = IMG_Load(_png.c_str());
        if (!loaded) {
            ADD_FAILURE() << SDL_GetError();
            return p;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        p.width = rgba->w;
        p.height = rgba->h;
        p.rgba.resize(static_cast<size_t>(p.width * p.height * 4));
        for (int y = 0; y < p.height; ++y)
            std::memcpy(&p.rgba[static_cast<size_t>(y * p.width * 4)],
                        static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                        static_cast<size_t>(p.width * 4));
        SDL_FreeSurface(rgba);
        return p;
    }
    void ShowSpots(bool shown) {
        for (int i = 0; i < 3; ++i)
            Find("Stage/PhotoBg_0/Spot_" + std::to_string(i))->SetActive(shown);
    }

private:
    test::TempFolder _folder;
    const std::string _png = _folder.Path("photo.png");
};

TEST_F(SoftwarePhotoBackdropTest, TurnedSpotlightsOnlyLightenTheBackdrop) {
    // Character 2 poses in front of the stage backdrop, whose animation swings the spotlights.
    Get<Mananger>("Systems/Mananger")->StartPlayGame(2);
    Frames(30);
    Get<UiButton>("SideButtons/Photo")->Click();
    Frames(20);             // well into the swing: every spotlight is turned
    time::SetTimeScale(0);  // the same pose in both pictures
    const Picture lit = Take();
    ShowSpots(false);
    const Picture dark = Take();
    ShowSpots(true);
    ASSERT_EQ(lit.width, 1920);
    ASSERT_EQ(dark.width, 1920);

    int darker = 0, lighter = 0;
    for (int y = 0; y < lit.height; ++y)
        for (int x = 0; x < lit.width; ++x) {
            const uint8_t* a = lit.At(x, y);
            const uint8_t* b = dark.At(x, y);
            // The cone is #fff8d0 to white: red can only rise, green drops at most 3 %.
            if (a[0] + 2 < b[0] || a[1] + 8 < b[1]) ++darker;
            if (a[0] > b[0] + 12) ++lighter;
        }
    EXPECT_EQ(darker, 0) << "pixels that a spotlight made darker than the backdrop";
    EXPECT_GT(lighter, 100000) << "the spotlights are drawn";
}

}  // namespace
}  // namespace salon::test
