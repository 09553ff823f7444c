// Sprites from the art build's atlases at run time: the tier that fits the screen, pages loaded
// when first seen (only those), the rest decoded in the background in a window while they fit the
// budget, pages not drawn lately released over the budget and drawn the same when they come back,
// an atlas that is missing, stale, without a sprite or with a broken outline reported at load with
// the fix, and a sprite that shows nothing never loading its page.
#include "platform/runtime/SpriteAtlas.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/SpriteRenderer.h"
#include "platform/runtime/World.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/PngPixels.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestSvg.h"

namespace salon {
namespace {

namespace fs = std::filesystem;

TEST(SpriteAtlasTiers, TheSmallestTierNearTheScreenHeight) {
    struct Case {
        int height, tier;
    } cases[] = {{400, 720},   {720, 720},   {768, 720},   {800, 720},   {820, 1080},
                 {1080, 1080}, {1200, 1080}, {1440, 1440}, {1536, 1440}, {2048, 1440}};
    for (const Case& c : cases) EXPECT_EQ(SpriteAtlas::TierFor(c.height), c.tier) << c.height;
}

class SpriteAtlasTest : public test::RuntimeFixture {
public:
    SpriteAtlasTest() {
        withDevice = true;
        config.width = 800;
        config.height = 400;
        config.assetRoot = _assets.Path();
        config.builtAssetRoot = _assets.Path("built");
        config.spriteAtlases = true;
        // 100, 20 and 100 pixels square at 40 px a unit: the near ones share a page.
        _assets.Write("sprites/near/a.svg", test::SolidSvg(250, 250, "#ff0000"));
        _assets.Write("sprites/near/b.svg", test::SolidSvg(50, 50, "#00ff00"));
        _assets.Write("sprites/far/c.svg", test::SolidSvg(250, 250, "#0000ff"));
    }
    // Packs the sprites as the build does, one folder a 128-pixel page.
    void BuildAtlas() {
        const std::string cmd = std::string(SALON_BINARY_DIR) + "/salon_atlas --sprites " +
                                _assets.Path("sprites") + " --out " + Tier() +
                                " --ppu 40 --page 128";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // An atlas of an art build that wrote no preview files: the runtime makes its own.
    void DropPreviewFiles() {
        nlohmann::json index =
            nlohmann::json::parse(test::TempFolder::Read(Tier() + "/index.json"));
        for (auto& page : index["pages"]) {
            fs::remove(Tier() + "/" + page["preview"].get<std::string>());
            page.erase("preview");
        }
        _assets.Write("built/atlases/720/index.json", index.dump());
    }
    // A new runtime with this atlas budget (0: the default); as in a window, it draws every
    // frame and decodes pages in the background.
    void Recreate(int64_t budget, bool asInAWindow = false) {
        runtime::Destroy();
        config.headless = !asInAWindow;
        config.spriteAtlasBudget = budget;
        std::string err;
        ASSERT_TRUE(runtime::Create(config, &err)) << err;
    }
    // Frames until `done` (the background loader works on its own thread), within a bound.
    template <typename Done>
    bool FramesUntil(Done done) {
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The far sprite in view and the near ones out of it, or the other way round.
    void ShowFar(bool far) {
        Find("C")->Node().SetPosition({far ? 0.0f : 300.0f, 0, 0});
        Find("A")->Node().SetPosition({far ? 300.0f : 0.0f, 0, 0});
        Find("B")->Node().SetPosition({far ? 303.0f : 3.0f, 0, 0});
    }
    // The pixel at the middle of the last drawn frame (where the far sprite is when shown).
    std::vector<uint8_t> Middle() {
        const std::vector<uint8_t> all = Pixels();
        const size_t at =
            (static_cast<size_t>(config.height / 2) * config.width + config.width / 2) * 4;
        return all.size() < at + 4 ? std::vector<uint8_t>{}
                                   : std::vector<uint8_t>(all.begin() + at, all.begin() + at + 4);
    }
    std::string Tier() const { return _assets.Path("built/atlases/720"); }
    std::string Scene(const char* farSprite = "far/c") {
        return std::string(R"({"objects": [
            {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "near/a"}}]},
            {"name": "B", "position": [3, 0], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": "near/b"}}]},
            {"name": "C", "position": [300, 0], "components": [
              {"type": "SpriteRenderer", "fields": {"sprite": ")") +
               farSprite + R"("}}]}]})";
    }
    // The last drawn frame's pixels (RGBA), read back from a screenshot.
    std::vector<uint8_t> Pixels() {
        const std::string path = _assets.Path("shot.png");
        std::string err;
        EXPECT_TRUE(config.device->SavePng(path, &err)) << err;
        test::PngPixels shot;
        EXPECT_TRUE(shot.Read(path, &err)) << err;
        return shot.rgba;
    }
    // Frames of `seconds` with a drawing each (headless frames draw nothing of their own).
    void DrawnFrames(double seconds) {
        for (double t = 0; t < seconds; t += config.fixedFrameTime) {
            Frames(1);
            World::Get().RenderNow();
        }
    }
    int PageOf(const char* object) { return Get<SpriteRenderer>(object)->sprite->_atlasPage; }
    // A page's texture bytes and its preview file, from the index.
    int64_t PageBytes(int page) {
        const nlohmann::json p =
            nlohmann::json::parse(test::TempFolder::Read(Tier() + "/index.json"))["pages"][page];
        return p["width"].get<int64_t>() * p["height"].get<int>() * 4;
    }
    std::string PreviewFile(int page) {
        return Tier() + "/" +
               nlohmann::json::parse(
                   test::TempFolder::Read(Tier() + "/index.json"))["pages"][page]["preview"]
                   .get<std::string>();
    }
    static constexpr int64_t kPageBytes = 128 * 128 * 4;
    const SpriteAtlas& Atlas() {
        const SpriteAtlas* atlas = World::Get().Atlas();
        EXPECT_NE(atlas, nullptr);
        return *atlas;
    }
    test::TempFolder _assets;
};

TEST_F(SpriteAtlasTest, PagesLoadWhenFirstSeenAndOnlyThose) {
    BuildAtlas();
    LoadText(Scene());
    EXPECT_EQ(Atlas().PageCount(), 2);
    EXPECT_EQ(Atlas().PagesLoaded(), 0) << "nothing drawn yet";
    const Sprite* a = Get<SpriteRenderer>("A")->sprite;
    EXPECT_EQ(a->Size(), Vector2(2.5f, 2.5f)) << "size from the index";
    World::Get().RenderNow();
    EXPECT_EQ(Atlas().PagesLoaded(), 1) << "only the page of the sprites in view";
    Find("C")->Node().SetPosition({2, 2, 0});
    World::Get().RenderNow();
    EXPECT_EQ(Atlas().PagesLoaded(), 2);
}

TEST_F(SpriteAtlasTest, InAWindowUnseenPagesArriveInTheBackground) {
    BuildAtlas();
    Recreate(0, /*asInAWindow=*/true);  // drawn every frame (with the software device)
    LoadText(Scene());
    const int far = PageOf("C");
    for (int i = 0; i < 200 && Atlas().PagesLoaded() < 2; ++i) Frames(1);
    EXPECT_EQ(Atlas().PagesLoaded(), 2) << "the far page too, without being seen";
    // Its preview was read ahead in case it was drawn first; in, it needs none.
    EXPECT_FALSE(Atlas().HasPreview(far));
    EXPECT_FALSE(config.device->ImageReady(PreviewFile(far))) << "the pixels read are freed";
    EXPECT_EQ(Atlas().ResidentBytes(), PageBytes(PageOf("A")) + PageBytes(far));
}

// The web game ships the atlas without the SVG files; the page names the tier it fetched.

TEST_F(SpriteAtlasTest, AnAtlasWithoutItsSourcesServesTheTierNamed) {
    const std::string tier1080 = _assets.Path("built/atlases/1080");
    const std::string cmd = std::string(SALON_BINARY_DIR) + "/salon_atlas --sprites " +
                            _assets.Path("sprites") + " --out " + tier1080 + " --ppu 60";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    fs::remove_all(_assets.Path("sprites"));
    runtime::Destroy();
    config.atlasTier = 1080;  // the screen (400 pixels high) alone would pick 720
    std::string err;
    ASSERT_TRUE(runtime::Create(config, &err)) << err;
    LoadText(Scene());
    EXPECT_EQ(Atlas().Folder(), tier1080);
    EXPECT_EQ(Get<SpriteRenderer>("A")->sprite->Size(), Vector2(2.5f, 2.5f));
    World::Get().RenderNow();
    EXPECT_GE(Atlas().PagesLoaded(), 1);
    // A name that is neither in the atlas nor among the sources is a fault of the scene.
    EXPECT_FALSE(TryLoadText(Scene("far/none"), &err));
    EXPECT_NE(err.find("sprite \"far/none\": no file"), std::string::npos) << err;
}

TEST_F(SpriteAtlasTest, OverTheBudgetAPageNotDrawnLatelyGoesAndComesBackTheSame) {
    BuildAtlas();
    Recreate(kPageBytes);  // room for one page
    LoadText(Scene());
    const int near = PageOf("A"), far = PageOf("C");
    ASSERT_NE(near, far);
    World::Get().RenderNow();
    const std::vector<uint8_t> before = Pixels();
    ASSERT_TRUE(Atlas().PageLoaded(near));

    ShowFar(true);
    DrawnFrames(0.5);
    EXPECT_TRUE(Atlas().PageLoaded(near)) << "drawn within the last second: kept over the budget";
    EXPECT_TRUE(Atlas().PageLoaded(far));
    DrawnFrames(SpriteAtlas::kKeepSeconds);
    EXPECT_FALSE(Atlas().PageLoaded(near)) << "not drawn for a second, over the budget";
    EXPECT_TRUE(Atlas().PageLoaded(far)) << "the page in view stays";
    EXPECT_LE(Atlas().ResidentBytes(), Atlas().Budget());

    ShowFar(false);
    World::Get().RenderNow();
    EXPECT_TRUE(Atlas().PageLoaded(near)) << "back when a sprite on it is drawn";
    EXPECT_EQ(Pixels(), before) << "drawn exactly as before it went";
}

TEST_F(SpriteAtlasTest, APageArrivingOverTheBudgetTakesTheRoomOfOneNotDrawnLately) {
    BuildAtlas();
    Recreate(kPageBytes);  // room for one page
    LoadText(Scene());
    const int near = PageOf("A"), far = PageOf("C");
    World::Get().RenderNow();
    Frames(static_cast<int>(2 * SpriteAtlas::kKeepSeconds / config.fixedFrameTime));
    ASSERT_TRUE(Atlas().PageLoaded(near)) << "within the budget it stays, drawn or not";

    ShowFar(true);
    World::Get().RenderNow();  // no frame between: the drawing itself made the room
    EXPECT_TRUE(Atlas().PageLoaded(far));
    EXPECT_FALSE(Atlas().PageLoaded(near)) << "released before the far page loaded";
    EXPECT_LE(Atlas().ResidentBytes(), Atlas().Budget());
}

TEST_F(SpriteAtlasTest, WithinTheBudgetNothingGoes) {
    BuildAtlas();
    LoadText(Scene());
    Find("C")->Node().SetPosition({0, 0, 0});
    DrawnFrames(0.1);
    Find("C")->Node().SetPosition({300, 0, 0});
    DrawnFrames(3 * SpriteAtlas::kKeepSeconds);
    EXPECT_EQ(Atlas().PagesLoaded(), 2) << "both pages fit the default budget";
}

TEST_F(SpriteAtlasTest, InAWindowBackgroundLoadingWaitsForRoom) {
    BuildAtlas();
    struct Case {
        int64_t budget;
        int loaded;
    } cases[] = {{kPageBytes, 1}, {2 * kPageBytes, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.budget);
        Recreate(c.budget, /*asInAWindow=*/true);
        LoadText(Scene());
        for (int i = 0; i < 200; ++i) Frames(1);
        EXPECT_EQ(Atlas().PagesLoaded(), c.loaded);
        EXPECT_TRUE(Atlas().PageLoaded(PageOf("A"))) << "the page in view, whatever the budget";
    }
}

TEST_F(SpriteAtlasTest, InAWindowAPageThatWentComesBackFromItsPreviewWithoutStoppingAFrame) {
    const std::vector<uint8_t> blue = {0, 0, 255, 255};
    for (bool previewFiles : {true, false}) {
        SCOPED_TRACE(previewFiles ? "preview files" : "previews made at run time");
        fs::remove_all(_assets.Path("built"));
        BuildAtlas();
        if (!previewFiles) DropPreviewFiles();
        Recreate(kPageBytes, /*asInAWindow=*/true);  // one page, and the previews beside it
        LoadText(Scene());
        const int near = PageOf("A"), far = PageOf("C");
        ASSERT_NE(near, far);
        ShowFar(true);
        Frames(1);  // a scene's first frame draws from the pages themselves
        ASSERT_TRUE(Atlas().PageLoaded(far));
        const std::vector<uint8_t> fromPage = Pixels();

        ShowFar(false);
        ASSERT_TRUE(FramesUntil([&] {
            return !Atlas().PageLoaded(far) && (previewFiles || Atlas().HasPreview(far));
        })) << "the far page goes over the budget";
        EXPECT_LE(Atlas().ResidentBytes(), kPageBytes + 2 * (kPageBytes / 16));

        ShowFar(true);
        Frames(1);
        // Not loaded on the frame that draws it (it may arrive right after that drawing).
        EXPECT_NE(Pixels(), fromPage) << "drawn from its preview, with softer edges";
        EXPECT_EQ(Middle(), blue) << "and never blank";
        ASSERT_TRUE(FramesUntil([&] { return Atlas().PageLoaded(far); }))
            << "back from the background";
        Frames(1);  // uploaded after that frame's drawing: the next one shows it
        EXPECT_EQ(Pixels(), fromPage) << "drawn from the page again, exactly as before it went";
    }
}

// The preview files of the pages still to come are read in the background from the scene's
// start, so that the frame that first draws one of them decodes no file; the pages the first
// frame loads whole keep none.
TEST_F(SpriteAtlasTest, InAWindowAPageFirstSeenAfterTheScenesFirstFrameComesFromItsPreview) {
    BuildAtlas();
    Recreate(kPageBytes, /*asInAWindow=*/true);  // the far page never fits beside the near one
    LoadText(Scene());
    const int near = PageOf("A"), far = PageOf("C");
    EXPECT_TRUE(Atlas().HasPreview(far)) << "read ahead from the scene's start";
    // Read while no frame runs, as during the scene's first frame: the frames right after it
    // (a script runs them back to back) find it read.
    for (int i = 0; i < 5000 && !config.device->ImageReady(PreviewFile(far)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(config.device->ImageReady(PreviewFile(far)));
    Frames(1);
    ASSERT_TRUE(Atlas().PageLoaded(near));
    EXPECT_FALSE(Atlas().PageLoaded(far));
    EXPECT_FALSE(Atlas().HasPreview(near)) << "whole on the scene's first frame: none kept";
    EXPECT_FALSE(config.device->ImageReady(PreviewFile(near))) << "nor its pixels left behind";
    EXPECT_TRUE(Atlas().HasPreview(far));
    EXPECT_LE(Atlas().ResidentBytes(), PageBytes(near) + PageBytes(far) / 16);

    const int64_t decoded = config.device->ImagesDecodedOnTheSpot();
    ShowFar(true);
    Frames(1);
    EXPECT_EQ(config.device->ImagesDecodedOnTheSpot(), decoded)
        << "the frame that first draws it makes a texture of the preview read, and decodes nothing";
    EXPECT_TRUE(Atlas().HasPreview(far)) << "not loaded on the frame that first draws it";
    EXPECT_EQ(Middle(), (std::vector<uint8_t>{0, 0, 255, 255})) << "but drawn from its preview";
    const std::vector<uint8_t> fromPreview = Pixels();
    ASSERT_TRUE(FramesUntil([&] { return Atlas().PageLoaded(far); }));
    Frames(1);
    EXPECT_NE(Pixels(), fromPreview) << "then from the page itself";
}

// While a page waits away with its preview read, the frames that look after the pages allocate
// nothing.
TEST_F(SpriteAtlasTest, InAWindowFramesWithAPageAwayAllocateNothing) {
    if (!test::AllocationCounting()) GTEST_SKIP() << "the sanitizer owns operator new here";
    BuildAtlas();
    Recreate(kPageBytes, /*asInAWindow=*/true);  // the far page never fits beside the near one
    LoadText(Scene());
    const int far = PageOf("C");
    Frames(1);
    ASSERT_TRUE(FramesUntil([&] { return config.device->ImageReady(PreviewFile(far)); }));
    const uint64_t before = test::AllocationCount();
    Frames(30);
    EXPECT_EQ(test::AllocationCount() - before, 0u);
    EXPECT_FALSE(Atlas().PageLoaded(far));
    EXPECT_TRUE(Atlas().HasPreview(far));
}

// A preview read from its file is kept only while its page is away: it goes once the page is in
// and is read again in the background when the page goes, ready before the page is needed.
// One made by the background decoding stays (InAWindowPagesStillToComeAreDecodedBeforePreviews...).
TEST_F(SpriteAtlasTest, InAWindowAPreviewFromItsFileIsKeptOnlyWhileItsPageIsAway) {
    const std::vector<uint8_t> blue = {0, 0, 255, 255};
    BuildAtlas();
    Recreate(kPageBytes, /*asInAWindow=*/true);  // one page, and the previews beside it
    LoadText(Scene());
    const int near = PageOf("A"), far = PageOf("C");
    const nlohmann::json nearPage =
        nlohmann::json::parse(test::TempFolder::Read(Tier() + "/index.json"))["pages"][near];
    const int64_t nearBytes = nearPage["width"].get<int64_t>() * nearPage["height"].get<int>() * 4;
    Frames(1);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "first seen" : "seen again after it went");
        ShowFar(true);
        Frames(1);
        EXPECT_TRUE(Atlas().HasPreview(far));
        EXPECT_EQ(Middle(), blue) << "drawn from its preview, never blank";
        ASSERT_TRUE(FramesUntil([&] { return Atlas().PageLoaded(far); }));
        EXPECT_FALSE(Atlas().HasPreview(far)) << "the page is in: its preview went";
        Frames(1);
        EXPECT_EQ(Middle(), blue);

        ShowFar(false);  // the near page comes back in the far one's room
        ASSERT_TRUE(FramesUntil([&] { return !Atlas().PageLoaded(far); }));
        ASSERT_TRUE(FramesUntil([&] { return Atlas().PageLoaded(near); }));
        EXPECT_FALSE(Atlas().HasPreview(near)) << "no preview beside the page in view";
        EXPECT_TRUE(FramesUntil([&] { return Atlas().HasPreview(far); }))
            << "the far page's read again while nothing draws it";
        const int64_t farPreviewBytes = Atlas().ResidentBytes() - nearBytes;
        EXPECT_GT(farPreviewBytes, 0);
        EXPECT_LE(farPreviewBytes, kPageBytes / 16);
    }
}

// Pages needed at once while away come back one after another: each is decoded once the one
// before is in, so that decoded pixels never wait in memory beside more than the page going in.
TEST_F(SpriteAtlasTest, InAWindowPagesNeededAtOnceComeBackOneAtATime) {
    const std::vector<uint8_t> blue = {0, 0, 255, 255};
    _assets.Write("sprites/far2/d.svg", test::SolidSvg(250, 250, "#0000ff"));
    _assets.Write("sprites/far3/e.svg", test::SolidSvg(250, 250, "#0000ff"));
    BuildAtlas();
    Recreate(kPageBytes, /*asInAWindow=*/true);  // one page, and the previews beside it
    LoadText(R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "near/a"}}]},
        {"name": "C", "position": [300, 0], "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "far/c"}}]},
        {"name": "D", "position": [300, 0], "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "far2/d"}}]},
        {"name": "E", "position": [300, 0], "components": [
          {"type": "SpriteRenderer", "fields": {"sprite": "far3/e"}}]}]})");
    const nlohmann::json pages =
        nlohmann::json::parse(test::TempFolder::Read(Tier() + "/index.json"))["pages"];
    auto bytesOf = [&](int page) {
        return pages[page]["width"].get<int64_t>() * pages[page]["height"].get<int>() * 4;
    };
    const std::vector<int> far = {PageOf("C"), PageOf("D"), PageOf("E")};
    Frames(1);
    ASSERT_TRUE(Atlas().PageLoaded(PageOf("A")));
    for (const char* name : {"C", "D", "E"}) Find(name)->Node().SetPosition({0, 0, 0});
    Find("A")->Node().SetPosition({300, 0, 0});
    int64_t mostFar = 0;
    for (int page : far) mostFar = std::max(mostFar, bytesOf(page));

    bool allIn = false;
    for (int i = 0; i < 5000 && !allIn; ++i) {
        Frames(1);
        ASSERT_EQ(Middle(), blue) << "frame " << i << ": drawn from previews until the pages come";
        int64_t loaded = 0;
        allIn = true;
        for (int page = 0; page < Atlas().PageCount(); ++page) {
            if (Atlas().PageLoaded(page)) loaded += bytesOf(page);
            if (Atlas().HasPreview(page)) loaded += bytesOf(page) / 16 + 1024;
        }
        for (int page : far) allIn = allIn && Atlas().PageLoaded(page);
        // What is resident beyond the pages in and the previews: the one page coming.
        EXPECT_LE(Atlas().ResidentBytes() - loaded, mostFar) << "frame " << i;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(allIn) << "all three drawn now: in, whatever the budget";
}

// Uploads in parts on the software device, which makes the page one texture, and on a window's,
// which makes a page bigger than a part as bands of rows, a texture each.
class SpriteAtlasUploadTest : public SpriteAtlasTest, public ::testing::WithParamInterface<bool> {
public:
    SpriteAtlasUploadTest() { inWindow = GetParam(); }
    // A frame whose picture Pixels() reads back (a window keeps it only when asked).
    void KeptFrame() {
        config.device->KeepNextFrame();
        Frames(1);
    }
};

TEST_P(SpriteAtlasUploadTest, InAWindowAPageUploadedInPartsShowsItsPreviewUntilItIsWhole) {
    BuildAtlas();
    // The device keeps the textures of the paths it loaded: each run has a copy of the atlas.
    auto runOn = [&](const std::string& copy) {
        fs::copy(_assets.Path("built"), _assets.Path(copy), fs::copy_options::recursive);
        config.builtAssetRoot = _assets.Path(copy);
    };
    // The far page drawn from a page loaded whole: on a scene's first frame.
    runOn("whole");
    Recreate(kPageBytes, /*asInAWindow=*/true);
    LoadText(Scene());
    ShowFar(true);
    KeptFrame();
    ASSERT_TRUE(Atlas().PageLoaded(PageOf("C")));
    const std::vector<uint8_t> whole = Pixels();

    const nlohmann::json farPage =
        nlohmann::json::parse(test::TempFolder::Read(Tier() + "/index.json"))["pages"][PageOf("C")];
    const int64_t farBytes = farPage["width"].get<int64_t>() * farPage["height"].get<int>() * 4;
    const int64_t slice = farBytes / 6;
    for (bool sceneLoadedHalfway : {false, true}) {
        SCOPED_TRACE(sceneLoadedHalfway ? "the scene loaded again halfway" : "left to finish");
        runOn(sceneLoadedHalfway ? "parts, scene again" : "parts");
        config.spriteAtlasUploadSlice = slice;
        Recreate(kPageBytes, /*asInAWindow=*/true);  // the far page never fits beside the near
        LoadText(Scene());
        const int far = PageOf("C");
        KeptFrame();
        ShowFar(true);
        KeptFrame();
        ASSERT_TRUE(Atlas().HasPreview(far));
        const std::vector<uint8_t> fromPreview = Pixels();
        ASSERT_NE(fromPreview, whole);

        int parts = 0;
        bool reloaded = false;
        int64_t uploaded = config.device->ImageBytesUploaded();
        for (int i = 0; i < 5000 && !Atlas().PageLoaded(far); ++i) {
            KeptFrame();
            const int64_t copied = config.device->ImageBytesUploaded() - uploaded;
            uploaded += copied;
            EXPECT_LE(copied, slice) << "frame " << i;
            parts += copied > 0;
            if (!Atlas().PageLoaded(far)) {
                EXPECT_EQ(Pixels(), fromPreview) << "frame " << i;
            }
            if (sceneLoadedHalfway && !reloaded && parts == 2) {
                reloaded = true;
                // The new scene's sprites are the same ones: their page goes on arriving.
                LoadText(Scene());
                ShowFar(true);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(Atlas().PageLoaded(far));
        EXPECT_GE(parts, 6) << "the page in slices of " << slice << " of " << farBytes << " bytes";
        EXPECT_EQ(reloaded, sceneLoadedHalfway);
        KeptFrame();  // made whole after that frame's drawing: the next one shows it
        EXPECT_EQ(Pixels(), whole) << "drawn exactly as a page loaded whole";
        config.spriteAtlasUploadSlice = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, SpriteAtlasUploadTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Window" : "Software"; });

TEST_F(SpriteAtlasTest, InAWindowPagesStillToComeAreDecodedBeforePreviewsAreMade) {
    BuildAtlas();
    DropPreviewFiles();
    Recreate(0, /*asInAWindow=*/true);
    LoadText(Scene());
    const int near = PageOf("A"), far = PageOf("C");
    Frames(1);  // the near page loads as it is drawn, without a preview
    ASSERT_TRUE(Atlas().PageLoaded(near));
    ASSERT_TRUE(FramesUntil([&] { return Atlas().PageLoaded(far); }));
    EXPECT_TRUE(Atlas().HasPreview(far)) << "made by the same decoding";
    EXPECT_FALSE(Atlas().HasPreview(near)) << "the page to come went first";
    EXPECT_TRUE(FramesUntil([&] { return Atlas().HasPreview(near); }))
        << "and every page gets its preview after";
}

TEST_F(SpriteAtlasTest, AMissingStaleOrIncompleteAtlasIsReportedWithTheFix) {
    struct Case {
        const char* what;
        void (*arrange)(SpriteAtlasTest&);
        const char* farSprite;
        const char* says;
    } cases[] = {
        {"missing", [](SpriteAtlasTest&) {}, "far/c", "index.json is missing"},
        {"stale",
         [](SpriteAtlasTest& t) {
             t.BuildAtlas();
             fs::last_write_time(
                 t._assets.Path("sprites/far/c.svg"),
                 fs::last_write_time(t.Tier() + "/index.json") + std::chrono::seconds(5));
         },
         "far/c", "is newer than the sprite atlas"},
        {"without the sprite",
         [](SpriteAtlasTest& t) {
             t.BuildAtlas();
             const std::string added =
                 t._assets.Write("sprites/far/d.svg", test::SolidSvg(100, 100, "#000"));
             fs::last_write_time(
                 added, fs::last_write_time(t.Tier() + "/index.json") - std::chrono::seconds(5));
         },
         "far/d", "not in the sprite atlas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(_assets.Path("built"));
        c.arrange(*this);
        std::string err;
        EXPECT_FALSE(TryLoadText(Scene(c.farSprite), &err));
        EXPECT_NE(err.find(std::string("sprite \"") + (c.what[0] == 'm' ? "near/a" : c.farSprite)),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        EXPECT_NE(err.find("run the art build"), std::string::npos) << err;
        runtime::Destroy();
        ASSERT_TRUE(runtime::Create(config, &err)) << err;
    }
}

TEST_F(SpriteAtlasTest, AnOutlineThatIsNotAConvexPolygonInsideItsSpriteIsReportedWithTheFix) {
    BuildAtlas();
    const std::string built = test::TempFolder::Read(Tier() + "/index.json");
    struct Case {
        const char* what;
        const char* outline;
        bool loads;
    } cases[] = {
        {"a quadrilateral", "[[0.1, 0], [1, 0.2], [0.8, 1], [0, 0.9]]", true},
        {"nothing visible", "[]", true},
        {"two corners", "[[0, 0], [1, 1]]", false},
        {"nine corners",
         "[[0.5, 0], [0.8, 0.1], [1, 0.4], [1, 0.7], [0.8, 1], [0.4, 1], [0.1, 0.9], [0, 0.5], "
         "[0.2, 0.1]]",
         false},
        {"a corner outside the sprite", "[[0, 0], [1.2, 0], [1, 1]]", false},
        {"folded over itself", "[[0, 0], [1, 1], [1, 0], [0, 1]]", false},
        {"dented", "[[0, 0], [1, 0], [0.5, 0.2], [1, 1], [0, 1]]", false},
        {"a line", "[[0, 0], [0.5, 0.5], [1, 1]]", false},
        {"not a list", "3", false},
        {"a corner without its v", "[[0, 0], [1], [1, 1]]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json index = nlohmann::json::parse(built);
        index["sprites"]["near/a"]["outline"] = nlohmann::json::parse(c.outline);
        _assets.Write("built/atlases/720/index.json", index.dump());
        std::string err;
        EXPECT_EQ(TryLoadText(Scene(), &err), c.loads) << err;
        if (!c.loads) {
            EXPECT_NE(err.find("\"near/a\""), std::string::npos) << err;
            EXPECT_NE(err.find("run the art build"), std::string::npos) << err;
        }
        runtime::Destroy();
        ASSERT_TRUE(runtime::Create(config, &err)) << err;
    }
}

TEST_F(SpriteAtlasTest, ASpriteThatShowsNothingIsNotDrawnAndItsPageNeverLoads) {
    // Alone in its folder, so alone on its page.
    _assets.Write(
        "sprites/far/c.svg",
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"250\" height=\"250\" "
        "viewBox=\"0 0 250 250\"><rect width=\"250\" height=\"250\" fill=\"none\"/></svg>");
    BuildAtlas();
    LoadText(Scene());
    ShowFar(true);
    World::Get().RenderNow();
    EXPECT_TRUE(Get<SpriteRenderer>("C")->sprite->_blank);
    EXPECT_FALSE(Atlas().PageLoaded(PageOf("C")));
    EXPECT_EQ(Atlas().PagesLoaded(), 0) << "nothing else is in view";
}

}  // namespace
}  // namespace salon
