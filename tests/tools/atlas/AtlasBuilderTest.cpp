// The art build's atlas packer, run as the build runs it, on a small sprites folder: every sprite
// is in the index once, inside its page and apart from the others, with its size and pivot; the
// pixels are the sprite's, with its edge repeated around it; a sprite larger than a page gets one
// of its own; a sprite with transparent margins gets its outline; a new sprite is picked up by
// the next run and leftover pages are removed; a sprite with no see-through pixel is marked
// opaque; pages are packed in stripes of rows that short sprites never cross.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/PngPixels.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestSvg.h"

namespace salon {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Rgba {
    int r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

class AtlasBuilderTest : public ::testing::Test {
protected:
    // `stripe`: rows of the stripes a page is packed in (0: the packer's own choice).
    int Build(int ppu, int page, int stripe = 0) {
        const std::string cmd = std::string(SALON_BINARY_DIR) + "/salon_atlas --sprites " +
                                dir.Path("sprites") + " --out " + dir.Path("out") + " --ppu " +
                                std::to_string(ppu) + " --page " + std::to_string(page) +
                                (stripe > 0 ? " --stripe " + std::to_string(stripe) : "") + " 2>" +
                                dir.Path("stderr.txt");
        return std::system(cmd.c_str());
    }
    json Index() { return json::parse(test::TempFolder::Read(dir.Path("out/index.json"))); }
    Rgba Pixel(const std::string& file, int x, int y) {
        SDL_Surface* loaded = IMG_Load(dir.Path("out/" + file).c_str());
        EXPECT_TRUE(loaded) << file;
        if (!loaded) return {};
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        Rgba out{p[0], p[1], p[2], p[3]};
        SDL_FreeSurface(s);
        return out;
    }

    test::TempFolder dir;
};

TEST_F(AtlasBuilderTest, PacksEverySpriteWithItsPixelsPlaceAndPivot) {
    dir.Write("sprites/icons/quarters.svg", test::QuartersSvg(40));  // 0.4 world units
    dir.Write("sprites/icons/dot.svg", test::SolidSvg(10, 10, "#ff00ff", "0.25 0"));
    dir.Write("sprites/ui/bar.svg", test::SolidSvg(60, 20, "#00ffff"));
    dir.Write("sprites/backdrops/wall.svg",
              test::SolidSvg(150, 100, "#808080"));  // larger than a page
    ASSERT_EQ(Build(100, 128), 0) << test::TempFolder::Read(dir.Path("stderr.txt"));
    const json index = Index();
    EXPECT_EQ(index["ppu"], 100);
    const json& sprites = index["sprites"];
    ASSERT_EQ(sprites.size(), 4u);

    struct Placed {
        std::string name;
        int page, x, y, w, h;
    };
    std::vector<Placed> placed;
    for (auto it = sprites.begin(); it != sprites.end(); ++it) {
        const json& s = it.value();
        placed.push_back({it.key(), s["page"], s["x"], s["y"], s["width"], s["height"]});
        const json& page = index["pages"][s["page"].get<size_t>()];
        EXPECT_GE(s["x"].get<int>(), 1) << it.key() << ": the edge copy fits in the page";
        EXPECT_LE(s["x"].get<int>() + s["width"].get<int>() + 1, page["width"].get<int>());
        EXPECT_LE(s["y"].get<int>() + s["height"].get<int>() + 1, page["height"].get<int>());
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed &a = placed[i], &b = placed[j];
            if (a.page != b.page) continue;
            // Apart by at least the two edge copies.
            bool apart = a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x || a.y + a.h + 2 <= b.y ||
                         b.y + b.h + 2 <= a.y;
            EXPECT_TRUE(apart) << a.name << " and " << b.name;
        }
    }

    const json& q = sprites["icons/quarters"];
    EXPECT_EQ(q["width"], 40);
    EXPECT_FLOAT_EQ(q["size"][0].get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(q["size"][1].get<float>(), 0.4f);
    EXPECT_EQ(q["pivot"], json::array({0.5, 0.5}));
    EXPECT_EQ(sprites["icons/dot"]["pivot"], json::array({0.25, 0.0}));
    const std::string page = index["pages"][q["page"].get<size_t>()]["file"];
    const int x = q["x"], y = q["y"];
    struct Probe {
        int dx, dy;
        Rgba expected;
    } probes[] = {{10, 10, {255, 0, 0, 255}}, {30, 10, {0, 255, 0, 255}},
                  {10, 30, {0, 0, 255, 255}}, {30, 30, {255, 255, 0, 255}},
                  {-1, 5, {255, 0, 0, 255}},  {40, 35, {255, 255, 0, 255}},
                  {20, -1, {0, 255, 0, 255}}, {-2, 5, {0, 0, 0, 0}}};
    for (const Probe& p : probes)
        EXPECT_EQ(Pixel(page, x + p.dx, y + p.dy), p.expected) << p.dx << "," << p.dy;

    const json& wall = sprites["backdrops/wall"];
    EXPECT_EQ(wall["width"], 150);
    for (const Placed& p : placed) {
        if (p.name == "backdrops/wall") continue;
        EXPECT_NE(p.page, wall["page"]) << p.name;
    }

    // Every page has its preview beside it, a quarter its size on each side, rounded up.
    for (const json& p : index["pages"]) {
        const std::string file = p["preview"];
        SDL_Surface* preview = IMG_Load(dir.Path("out/" + file).c_str());
        ASSERT_TRUE(preview) << file;
        EXPECT_EQ(preview->w, (p["width"].get<int>() + 3) / 4) << file;
        EXPECT_EQ(preview->h, (p["height"].get<int>() + 3) / 4) << file;
        SDL_FreeSurface(preview);
    }
    const json& wallPage = index["pages"][wall["page"].get<size_t>()];
    const int wallX = (wall["x"].get<int>() + 75) / 4, wallY = (wall["y"].get<int>() + 50) / 4;
    EXPECT_EQ(Pixel(wallPage["preview"], wallX, wallY), (Rgba{128, 128, 128, 255}))
        << "the wall's middle, in the same place of its page's preview";
}

// A page is packed in stripes of rows, so that it can be made as bands of at most a stripe, cut at
// rows that no sprite crosses but those taller than a stripe (their edge copies and gaps
// included): a run of small sprites drawn one after another stays in one band. Tall and short
// sprites of one folder share rows, and the stripes waste little room.
TEST_F(AtlasBuilderTest, PacksAPageInStripesThatNoSpriteShorterThanAStripeCrosses) {
    constexpr int kStripe = 32, kBorder = 2;
    // Strands of a few heights, the ones of a folder shuffled among those of another.
    for (int i = 0; i < 40; ++i)
        dir.Write(
            "sprites/" + std::string(i % 3 ? "hair" : "icons") + "/s" + std::to_string(i) + ".svg",
            test::SolidSvg(6 + i % 5, 8 + (i * 7) % 21, "#c08040"));
    dir.Write("sprites/hair/tall.svg", test::SolidSvg(20, 50, "#402010"));
    dir.Write("sprites/icons/taller.svg", test::SolidSvg(30, 70, "#402010"));
    ASSERT_EQ(Build(100, 128, kStripe), 0) << test::TempFolder::Read(dir.Path("stderr.txt"));
    const json index = Index();
    // Per page, how many short sprites cross from each row to the next.
    std::vector<std::vector<int>> crossed;
    for (const json& p : index["pages"]) crossed.emplace_back(p["height"].get<size_t>() + 1, 0);
    int tall = 0;
    for (const json& s : index["sprites"]) {
        const int top = s["y"].get<int>() - kBorder;
        const int bottom = s["y"].get<int>() + s["height"].get<int>() + kBorder;  // past it
        if (bottom - top > kStripe) {
            ++tall;
            continue;
        }
        for (int row = top + 1; row < bottom; ++row) ++crossed[s["page"].get<size_t>()][row];
    }
    EXPECT_EQ(tall, 2);
    for (size_t p = 0; p < crossed.size(); ++p) {
        int lastSeam = 0;
        for (int row = 1; row < static_cast<int>(crossed[p].size()); ++row) {
            if (crossed[p][row] > 0) continue;
            EXPECT_LE(row - lastSeam, kStripe) << "page " << p << ": no seam from " << lastSeam;
            lastSeam = row;
        }
    }
    // Stripes waste little: the pages take hardly more room than packed whole (one stripe a page).
    auto pagesArea = [&] {
        int64_t area = 0;
        const json built = Index();
        for (const json& p : built["pages"])
            area += int64_t{p["width"].get<int>()} * p["height"].get<int>();
        return area;
    };
    const int64_t striped = pagesArea();
    ASSERT_EQ(Build(100, 128, 128), 0) << test::TempFolder::Read(dir.Path("stderr.txt"));
    EXPECT_LE(striped, pagesArea() * 9 / 8);
}

TEST_F(AtlasBuilderTest, WritesAnOutlineWhereItSavesDrawingAndItHoldsWhatCanShow) {
    const auto svg = [](const std::string& body) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\" "
               "viewBox=\"0 0 60 40\">" +
               body + "</svg>";
    };
    dir.Write("sprites/bead.svg", svg("<circle cx=\"40\" cy=\"25\" r=\"12\" fill=\"#f0f\"/>"));
    dir.Write("sprites/tile.svg", test::SolidSvg(60, 40, "#0f0"));
    dir.Write("sprites/nothing.svg", svg("<rect width=\"60\" height=\"40\" fill=\"none\"/>"));
    ASSERT_EQ(Build(100, 256), 0) << test::TempFolder::Read(dir.Path("stderr.txt"));
    const json index = Index();
    const json& sprites = index["sprites"];
    EXPECT_FALSE(sprites["tile"].contains("outline")) << "opaque all over: its rectangle";
    EXPECT_EQ(sprites["nothing"]["outline"], json::array()) << "nothing can show";

    const json& bead = sprites["bead"];
    ASSERT_TRUE(bead.contains("outline"));
    const json& outline = bead["outline"];
    ASSERT_GE(outline.size(), 3u);
    ASSERT_LE(outline.size(), 8u);
    // Every texel of the bead in its page that can show, grown by one, is inside the outline
    // (which runs the same way round at every corner).
    const int x0 = bead["x"], y0 = bead["y"], w = bead["width"], h = bead["height"];
    const std::string file = index["pages"][bead["page"].get<size_t>()]["file"];
    test::PngPixels page;
    std::string error;
    ASSERT_TRUE(page.Read(dir.Path("out/" + file), &error)) << error;
    auto side = [&](size_t i, double u, double v) {
        const json &a = outline[i], &b = outline[(i + 1) % outline.size()];
        const double au = a[0], av = a[1], bu = b[0], bv = b[1];
        return (bu - au) * (v - av) - (bv - av) * (u - au);
    };
    double area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += side(i, 0, 0);
    int visible = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (page.rgba[static_cast<size_t>(((y0 + y) * page.width + x0 + x) * 4 + 3)] == 0)
                continue;
            ++visible;
            for (int dy : {-1, 2})
                for (int dx : {-1, 2}) {
                    const double u = std::clamp(x + dx, 0, w) / double(w);
                    const double v = std::clamp(y + dy, 0, h) / double(h);
                    for (size_t i = 0; i < outline.size(); ++i)
                        ASSERT_GE(side(i, u, v) * (area > 0 ? 1 : -1), -1e-5)
                            << "texel " << x << "," << y << " outside side " << i;
                }
        }
    EXPECT_GT(visible, 300) << "the bead's own pixels, not the page around them";
    EXPECT_LT(std::fabs(area) / 2, 0.5) << "well under the rectangle";
}

TEST_F(AtlasBuilderTest, FollowsTheSpritesThatAreThereAndReportsABrokenOne) {
    for (int i = 0; i < 6; ++i)
        dir.Write("sprites/s" + std::to_string(i) + ".svg", test::SolidSvg(90, 90, "#123456"));
    ASSERT_EQ(Build(100, 128), 0);
    EXPECT_EQ(Index()["pages"].size(), 6u) << "one 90 px sprite fits a 128 px page";
    for (int i = 1; i < 6; ++i) fs::remove(dir.Path("sprites/s" + std::to_string(i) + ".svg"));
    dir.Write("sprites/extra/new.svg", test::SolidSvg(40, 40, "#654321"));  // beside s0 on no page
    ASSERT_EQ(Build(100, 128), 0);
    const json index = Index();
    EXPECT_TRUE(index["sprites"].contains("extra/new"));
    EXPECT_FALSE(index["sprites"].contains("s3"));
    EXPECT_TRUE(fs::exists(dir.Path("out/page_1.png")));
    EXPECT_FALSE(fs::exists(dir.Path("out/page_2.png"))) << "pages of the earlier build are gone";
    EXPECT_FALSE(fs::exists(dir.Path("out/page_2_preview.png"))) << "and their previews";

    dir.Write("sprites/broken.svg", "<svg width=\"10\">");
    EXPECT_NE(Build(100, 128), 0);
    EXPECT_NE(test::TempFolder::Read(dir.Path("stderr.txt")).find("broken.svg"), std::string::npos);
}

// A PNG sprite of w x h pixels, `alpha` everywhere but at (holeX, holeY), which has `holeAlpha`;
// without an alpha channel at all when `rgb`.
void WritePng(const std::string& path, int w, int h, int alpha, int holeX = -1, int holeY = -1,
              int holeAlpha = 0, bool rgb = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
        0, w, h, rgb ? 24 : 32, rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * (rgb ? 3 : 4);
            p[0] = 200;
            p[1] = 100;
            p[2] = 50;
            if (!rgb) p[3] = static_cast<uint8_t>(x == holeX && y == holeY ? holeAlpha : alpha);
        }
    fs::create_directories(fs::path(path).parent_path());
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << path;
    SDL_FreeSurface(s);
}

TEST_F(AtlasBuilderTest, MarksASpriteOpaqueOnlyWhenEveryPixelHasFullAlpha) {
    // At 108 px a unit the SVG reader makes a 100 px picture 109 pixels wide for the 108 asked.
    dir.Write("sprites/solid.svg", test::SolidSvg(100, 100, "#00ff00"));
    dir.Write("sprites/quarters.svg", test::QuartersSvg(50));
    // 194.4 x 108 pixels rounds to 194 x 108, which the picture, kept at its shape, does not
    // fill: its last row is part see-through.
    dir.Write("sprites/wide.svg", test::SolidSvg(180, 100, "#808080"));
    dir.Write("sprites/disc.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"50\" height=\"50\" "
              "viewBox=\"0 0 50 50\"><circle cx=\"25\" cy=\"25\" r=\"25\" fill=\"#f00\"/></svg>");
    WritePng(dir.Path("sprites/png/full.png"), 12, 9, 255);
    WritePng(dir.Path("sprites/png/rgb.png"), 12, 9, 255, -1, -1, 0, /*rgb=*/true);
    WritePng(dir.Path("sprites/png/almost.png"), 12, 9, 255, 5, 4, 254);
    WritePng(dir.Path("sprites/png/corner.png"), 12, 9, 255, 11, 8, 0);
    WritePng(dir.Path("sprites/png/half.png"), 12, 9, 128);
    ASSERT_EQ(Build(108, 256), 0) << test::TempFolder::Read(dir.Path("stderr.txt"));
    const json index = Index();
    struct Case {
        const char* name;
        bool opaque;
    } cases[] = {
        {"solid", true},       {"quarters", true},    {"wide", false},
        {"disc", false},       {"png/full", true},    {"png/rgb", true},
        {"png/almost", false}, {"png/corner", false}, {"png/half", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json& sprite = index["sprites"][c.name];
        // Written only where it holds, so that other sprites' entries stay as they were.
        EXPECT_EQ(sprite.contains("opaque"), c.opaque);
        EXPECT_EQ(sprite.value("opaque", false), c.opaque);
    }
    // The picture rounded up a pixel by the SVG reader keeps its own last column and row.
    const json& solid = index["sprites"]["solid"];
    ASSERT_EQ(solid["width"], 108);
    const std::string page = index["pages"][solid["page"].get<size_t>()]["file"];
    const int x = solid["x"], y = solid["y"];
    for (int d : {0, 54, 107})
        for (auto [px, py] : {std::pair{x + d, y + 107}, std::pair{x + 107, y + d}})
            EXPECT_EQ(Pixel(page, px, py), (Rgba{0, 255, 0, 255})) << px - x << "," << py - y;
}

}  // namespace
}  // namespace salon
