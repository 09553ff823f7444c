// Redrawing only what changed, in a window (SDL's offscreen video driver): after a few frames of
// one picture, a frame with one kind of change is drawn by the cache and, on a second window with
// the cache off, whole; the two must be the same to the pixel, and the cache must have drawn
// only part of the frame where it could. Every case runs with the frame kept in the window's
// back buffer (where the driver keeps it: the offscreen driver's pbuffer, or X11) and in a
// texture.
#include "platform/backends/sdl/SdlFrameCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlWindowDevice.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/FrameReadBack.h"
#include "tests/support/PngPixels.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/WindowTests.h"

namespace salon {
namespace {

namespace fs = std::filesystem;
using Drawn = SdlFrameCache::Drawn;

// A texture's pixels: a pattern that differs from texel to texel (so that filtering shows), in
// one of a few looks, with partly transparent texels where `seeThrough`.
std::vector<uint8_t> Pattern(int w, int h, int look, bool seeThrough) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<uint8_t>((x * 53 + look * 90) % 256);
            p[1] = static_cast<uint8_t>((y * 71 + look * 40) % 256);
            p[2] = static_cast<uint8_t>(((x + y) * 29 + look * 17) % 256);
            p[3] = seeThrough ? static_cast<uint8_t>(96 + (x * 13 + y * 7) % 160) : 255;
        }
    return rgba;
}

// What one window draws: the textures and how a frame is drawn.
struct Window {
    std::unique_ptr<SdlWindowDevice> device;
    TextureId room = kNoTexture, hair = kNoTexture;

    TextureId Make(int w, int h, int look, bool seeThrough) {
        TextureId id = device->CreateStreamingTexture(w, h);
        Paint(id, look, seeThrough);
        return id;
    }
    void Paint(TextureId id, int look, bool seeThrough) {
        const int w = static_cast<int>(device->TextureSize(id).x);
        const int h = static_cast<int>(device->TextureSize(id).y);
        const std::vector<uint8_t> rgba = Pattern(w, h, look, seeThrough);
        device->UpdateTexture(id, rgba.data(), w * 4);
    }
    // A quad at x0,y0..x1,y1 turned by `turn` radians about its centre.
    void Quad(TextureId texture, float x0, float y0, float x1, float y1, Color tint,
              float turn = 0) {
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const float c = std::cos(turn), s = std::sin(turn);
        auto at = [&](float x, float y) {
            return Vector2{cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c};
        };
        const RenderVertex v[4] = {{at(x0, y0), tint, {0, 0}},
                                   {at(x1, y0), tint, {1, 0}},
                                   {at(x1, y1), tint, {1, 1}},
                                   {at(x0, y1), tint, {0, 1}}};
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        device->DrawTriangles(texture, v, 4, idx, 6);
    }
};

// The picture every case starts from, and what a case changes in it.
struct Picture {
    Color clear{0.1f, 0.2f, 0.3f, 1};
    float roomShift = 0;  // moves the room, the whole game's background
    float hairX = 10.5f;  // the left edge of the first sprite, on pixel centres' column edge
    float hairTurn = 0;   // of the second sprite
    Color plainTint{1, 1, 1, 0.5f};
    bool extraSprite = false;
    int clipY = 24;
    bool farSpritesMoved = false;
    std::function<void(Window&)> midFrame;  // between the first and the second hair sprite
    // Side buttons: three a side in rows, each row further in than the one above, as when
    // they slide in one after another; `slide` moves them all towards the middle.
    bool sideButtons = false;
    float slide = 0;
};

// The sides' columns the side buttons stay in while they slide.
constexpr int kLeftColumnEnd = 26, kRightColumnStart = 38;

void DrawPicture(Window& w, const Picture& p) {
    w.device->BeginFrame(p.clear);
    // The room: bigger than the window, scaled up and filtered.
    w.Quad(w.room, -3.3f + p.roomShift, -2.7f, 67.1f + p.roomShift, 50.6f, Color::White());
    w.Quad(w.hair, p.hairX, 8.5f, 30.25f, 20.5f, Color{1, 1, 1, 0.6f});
    if (p.midFrame) p.midFrame(w);
    w.Quad(w.hair, 14.2f, 12.3f, 33.9f, 30.1f, Color::White(), p.hairTurn);
    w.Quad(kNoTexture, 34.5f, 6.5f, 50.5f, 18.5f, p.plainTint);
    if (p.extraSprite) w.Quad(w.hair, 40.1f, 30.2f, 47.3f, 37.9f, Color::White(), 0.3f);
    // Two corners far apart, as a shelf's icons are far from the hair.
    const float far = p.farSpritesMoved ? 0.75f : 0;
    w.Quad(w.hair, 1.2f + far, 40.4f, 7.9f, 46.6f, Color::White());
    w.Quad(w.room, 56.1f, 1.3f + far, 62.7f, 7.7f, Color::White());
    // A side view: clipped, and reaching past its clip.
    w.device->SetClip(0, p.clipY, 32, 48 - p.clipY);
    w.Quad(w.hair, 4.7f, 26.1f, 40.0f, 46.0f, Color{0.8f, 1, 0.9f, 1}, 0.1f);
    w.device->SetClip(0, 0, 0, 0);
    if (p.sideButtons) {
        for (int row = 0; row < 3; ++row) {
            const float in = 1.5f + 7.0f * static_cast<float>(row) + p.slide;
            const float y = 2.5f + 16.0f * static_cast<float>(row);
            w.Quad(w.hair, in, y, in + 6, y + 10, Color::White());
            w.Quad(w.room, 64 - in - 6, y, 64 - in, y + 10, Color::White());
        }
    }
    w.device->EndFrame();
}

// The cached window's last frame against the plain one's: the kept frame is drawn through
// another projection than the window, so a filtered texel may round the other way; anything
// more is a fault.
void ExpectSamePixels(const test::PngPixels& a, const test::PngPixels& b, int width = 64,
                      int height = 48) {
    ASSERT_EQ(a.width, width);
    ASSERT_EQ(a.height, height);
    ASSERT_EQ(b.rgba.size(), a.rgba.size());
    int differing = 0, most = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) {
        const int delta = std::abs(a.rgba[i] - b.rgba[i]);
        differing += delta > 0;
        most = std::max(most, delta);
    }
    EXPECT_LE(most, 1) << "the cached frame shows something else than the frame drawn whole ("
                       << differing << " channels differ)";
    EXPECT_LE(differing, 8) << "more than a few texels rounded the other way";
}

constexpr const char* kDrawsWhole = "no accelerated renderer: SDL's software renderer draws whole";

class SdlFrameCacheTest : public ::testing::TestWithParam<KeptFrame> {
protected:
    void SetUp() override {
        if (!test::kWindowTests) GTEST_SKIP() << "no window tests in this build";
        _dir = fs::temp_directory_path() / ("salon_frame_cache_" + std::to_string(getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override {
        cached.device.reset();
        plain.device.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    void Open(Window& w, int width, int height, bool cache) {
        std::string error;
        w.device = test::OpenWindow(width, height, &error, GetParam());
        ASSERT_NE(w.device, nullptr) << error;
        w.device->SetFrameCache(cache);
        w.room = w.Make(16, 12, 0, false);
        w.hair = w.Make(8, 8, 1, true);
    }
    // Both windows, the same size: false, with the reason in `skip`, where SDL's software
    // renderer draws every frame whole (nothing for the cache to do) or the frame cannot be kept
    // in the back buffer asked for.
    bool OpenBoth(int width, int height) {
        Open(cached, width, height, true);
        Open(plain, width, height, false);
        if (HasFatalFailure()) return false;
        skip = kDrawsWhole;
        if (!cached.device->DrawsByBatches()) return false;
        skip = "this driver keeps no back buffer from one frame to the next";
        if (GetParam() == KeptFrame::texture) {
            EXPECT_FALSE(cached.device->KeepsFrameInBackBuffer()) << "a texture was asked for";
            return true;
        }
        return cached.device->KeepsFrameInBackBuffer();
    }
    test::PngPixels Shot(Window& w) {
        return test::ReadBackFrame(*w.device, (_dir / "frame.png").string());
    }

    Window cached, plain;
    const char* skip = "";

private:
    fs::path _dir;
};

TEST_P(SdlFrameCacheTest, AFrameRedrawnWhereItChangedEqualsTheFrameDrawnWhole) {
    struct Case {
        const char* name;
        std::function<void(Window&, Picture&)> change;  // before the frame is drawn
        Drawn drawn;
    } cases[] = {
        {"nothing changes", [](Window&, Picture&) {}, Drawn::changes},
        {"a sprite moves by a quarter pixel", [](Window&, Picture& p) { p.hairX += 0.25f; },
         Drawn::changes},
        {"a sprite turns", [](Window&, Picture& p) { p.hairTurn = 0.2f; }, Drawn::changes},
        {"a sprite appears", [](Window&, Picture& p) { p.extraSprite = true; }, Drawn::changes},
        {"plain colour changes its alpha",
         [](Window&, Picture& p) {
             p.plainTint = Color{1, 1, 1, 0.7f};
         },
         Drawn::changes},
        {"two sprites far apart move", [](Window&, Picture& p) { p.farSpritesMoved = true; },
         Drawn::changes},
        {"a clip moves", [](Window&, Picture& p) { p.clipY = 30; }, Drawn::changes},
        {"a texture's pixels change between frames",
         [](Window& w, Picture&) { w.Paint(w.hair, 2, true); }, Drawn::changes},
        {"a texture goes and another takes its place",
         [](Window& w, Picture&) {
             w.device->DestroyTexture(w.hair);
             w.hair = w.Make(8, 8, 3, true);
         },
         Drawn::changes},
        {"a texture's pixels change in the middle of the frame",
         [](Window&, Picture& p) { p.midFrame = [](Window& w) { w.Paint(w.hair, 2, true); }; },
         Drawn::whole},
        {"the clear colour changes",
         [](Window&, Picture& p) {
             p.clear = Color{0.3f, 0, 0, 1};
         },
         Drawn::whole},
    };
    // A 4:3 window, and a square one that shows bars above and below the game.
    for (int windowHeight : {48, 64}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (windowHeight == 64 ? ", letterboxed" : ""));
            if (!OpenBoth(64, windowHeight)) GTEST_SKIP() << skip;
            Picture picture;
            // Frames of one picture: the first is composed whole in the kept frame, the
            // others from what changed (nothing).
            for (int i = 0; i < 4; ++i) DrawPicture(cached, picture);
            ASSERT_EQ(cached.device->FrameCache().LastDrawn(), Drawn::changes);
            Picture changed = picture;
            Picture plainChanged = picture;
            c.change(cached, changed);
            c.change(plain, plainChanged);
            cached.device->KeepNextFrame();
            DrawPicture(cached, changed);
            plain.device->KeepNextFrame();
            DrawPicture(plain, plainChanged);

            const SdlFrameCache& cache = cached.device->FrameCache();
            EXPECT_EQ(cache.LastDrawn(), c.drawn);
            if (c.drawn == Drawn::changes) {
                int64_t redrawn = 0;
                for (const SDL_Rect& r : cache.LastRedrawn()) redrawn += int64_t{r.w} * r.h;
                EXPECT_LT(redrawn, 64 * 48 / 2) << "drew more than the change needs";
                EXPECT_EQ(redrawn == 0, std::string(c.name) == "nothing changes");
            }
            EXPECT_EQ(plain.device->FrameCache().LastDrawn(), Drawn::straight);
            ExpectSamePixels(Shot(cached), Shot(plain));
            cached.device.reset();
            plain.device.reset();
        }
    }
}

// While everything on screen moves, recording and comparing every frame would be work for
// nothing: the cache rests, drawing nothing itself, and takes over again soon after the screen
// settles.
TEST_P(SdlFrameCacheTest, WhileEverythingMovesItRestsAndTakesOverOnceTheScreenSettles) {
    if (!OpenBoth(64, 48)) GTEST_SKIP() << skip;
    const SdlFrameCache& cache = cached.device->FrameCache();
    Picture picture;
    // The first frame has nothing to compare with and is kept; each later one moves the whole
    // room, so the second is drawn whole in the kept frame and the others straight.
    for (int i = 0; i <= SdlFrameCache::kBusyFramesBeforeRest; ++i) {
        EXPECT_FALSE(cache.Resting()) << "rested after " << i << " busy frames";
        picture.roomShift = static_cast<float>(i % 2) * 5;
        DrawPicture(cached, picture);
        EXPECT_EQ(cache.LastDrawn(), i < 2 ? Drawn::whole : Drawn::straight) << "frame " << i;
    }
    EXPECT_TRUE(cache.Resting());

    // Still frames from now on: straight to the window while resting, then two recorded frames
    // to compare, then the kept frame is composed whole and from then on only changes.
    int frames = 0;
    while (cache.LastDrawn() != Drawn::changes && frames < 100) {
        DrawPicture(cached, picture);
        ++frames;
        if (frames <= SdlFrameCache::kRestFrames) {
            EXPECT_EQ(cache.LastDrawn(), Drawn::straight);
        }
    }
    EXPECT_EQ(frames, SdlFrameCache::kRestFrames + 4) << "took over late, or not at all";
    EXPECT_FALSE(cache.Resting());

    // One busy frame after a calm spell is no reason to rest.
    picture.roomShift = 5;
    DrawPicture(cached, picture);
    EXPECT_FALSE(cache.Resting());
}

// A window's first frame is kept, so the first frame after it that changes a little, the first
// still frame of a scene, redraws only that.
TEST_P(SdlFrameCacheTest, TheFrameAfterTheFirstRedrawsOnlyWhatChanged) {
    if (!OpenBoth(64, 48)) GTEST_SKIP() << skip;
    const SdlFrameCache& cache = cached.device->FrameCache();
    Picture picture;
    DrawPicture(cached, picture);
    EXPECT_EQ(cache.LastDrawn(), Drawn::whole);
    picture.hairX += 0.25f;
    cached.device->KeepNextFrame();
    DrawPicture(cached, picture);
    plain.device->KeepNextFrame();
    DrawPicture(plain, picture);
    ASSERT_EQ(cache.LastDrawn(), Drawn::changes);
    int64_t redrawn = 0;
    for (const SDL_Rect& r : cache.LastRedrawn()) redrawn += int64_t{r.w} * r.h;
    EXPECT_GT(redrawn, 0);
    EXPECT_LT(redrawn, 64 * 48 / 4) << "drew more than the moved sprite needs";
    ExpectSamePixels(Shot(cached), Shot(plain));
}

// A window's first frame, drawn whole, is drawn once more in a square near the middle, cleared
// and clipped as a redraw of a change is, so that a software GL has compiled what such a redraw
// needs before the first one; the square lands on the same pixels. A later frame drawn whole
// draws no square.
TEST_P(SdlFrameCacheTest, AWindowsFirstFrameIsDrawnOnceMoreInASquareOnTheSamePixels) {
    if (!OpenBoth(320, 240)) GTEST_SKIP() << skip;
    const SdlFrameCache& cache = cached.device->FrameCache();
    // Three draws of their own textures (so three calls), each reaching into the square.
    auto draw = [](Window& w, Color clear) {
        w.device->BeginFrame(clear);
        w.Quad(w.room, -3.3f, -2.7f, 330.1f, 250.6f, Color::White());
        w.Quad(w.hair, 120.5f, 90.5f, 210.25f, 170.5f, Color{1, 1, 1, 0.6f}, 0.2f);
        w.Quad(kNoTexture, 150.5f, 100.5f, 190.5f, 130.5f, Color{1, 1, 1, 0.5f});
        w.device->EndFrame();
    };
    const Color clear{0.1f, 0.2f, 0.3f, 1};
    cached.device->KeepNextFrame();
    draw(cached, clear);
    plain.device->KeepNextFrame();
    draw(plain, clear);
    ASSERT_EQ(cache.LastDrawn(), Drawn::whole);
    const int firstCalls = cache.LastCalls();
    ExpectSamePixels(Shot(cached), Shot(plain), 320, 240);

    draw(cached, Color{0.3f, 0, 0, 1});  // another clear colour: drawn whole again
    ASSERT_EQ(cache.LastDrawn(), Drawn::whole);
    EXPECT_EQ(cache.LastCalls(), 3);
    EXPECT_EQ(firstCalls, 3 + 3) << "the square draws the three draws once more";
}

// An eased rotation that has settled keeps moving its sprites by a float's rounding each frame:
// that is no change to redraw, but a drift of such steps is redrawn once it adds up to more, and
// every frame on the way shows the frame drawn whole.
TEST_P(SdlFrameCacheTest, ASpriteMovedOnlyByRoundingIsNotRedrawnUntilTheDriftAddsUp) {
    if (!OpenBoth(64, 48)) GTEST_SKIP() << skip;
    const SdlFrameCache& cache = cached.device->FrameCache();
    Picture picture;
    for (int i = 0; i < 4; ++i) DrawPicture(cached, picture);
    // Steps a fifth of the most that counts as not moved: the fifth step takes the sprite past it.
    const float step = SdlFrameCache::kNearPixels / 5;
    const float start = picture.hairX;
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE("after " + std::to_string(i) + " steps");
        picture.hairX = start + step * static_cast<float>(i) * 1.01f;
        cached.device->KeepNextFrame();
        DrawPicture(cached, picture);
        plain.device->KeepNextFrame();
        DrawPicture(plain, picture);
        ASSERT_EQ(cache.LastDrawn(), Drawn::changes);
        // Redrawn once, when the sprite is more than the limit from where it was last drawn.
        EXPECT_EQ(cache.LastRedrawn().empty(), i != 5);
        ExpectSamePixels(Shot(cached), Shot(plain));
    }
}

// Buttons sliding in at both sides, six apart: each is redrawn where it moved, none joined to
// another across the room between the sides, and every frame of the slide equals the frame
// drawn whole.
TEST_P(SdlFrameCacheTest, ButtonsSlidingInAtBothSidesAreRedrawnApart) {
    if (!OpenBoth(64, 48)) GTEST_SKIP() << skip;
    const SdlFrameCache& cache = cached.device->FrameCache();
    Picture picture;
    picture.sideButtons = true;
    for (int i = 0; i < 2; ++i) DrawPicture(cached, picture);
    for (float slide : {0.75f, 1.5f, 3.0f}) {
        SCOPED_TRACE("slid in by " + std::to_string(slide));
        picture.slide = slide;
        cached.device->KeepNextFrame();
        DrawPicture(cached, picture);
        plain.device->KeepNextFrame();
        DrawPicture(plain, picture);
        ASSERT_EQ(cache.LastDrawn(), Drawn::changes);
        EXPECT_EQ(cache.LastRedrawn().size(), 6u) << "buttons joined";
        for (const SDL_Rect& r : cache.LastRedrawn())
            EXPECT_TRUE(r.x + r.w <= kLeftColumnEnd || r.x >= kRightColumnStart)
                << "redrew the room between the sides at x " << r.x << " to " << r.x + r.w;
        ExpectSamePixels(Shot(cached), Shot(plain));
    }
}

// A window's size as the renderer sees it, once SDL has taken the change (at once offscreen;
// X11 tells it by an event).
void Resize(Window& w, int width, int height) {
    SDL_SetWindowSize(w.device->Window(), width, height);
    for (int i = 0; i < 100; ++i) {
        SDL_PumpEvents();
        int ww = 0, wh = 0;
        SDL_GetRendererOutputSize(SDL_GetRenderer(w.device->Window()), &ww, &wh);
        if (ww == width && wh == height) break;
        SDL_Delay(10);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void Push(Window& w, uint32_t type, uint8_t windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.windowID = SDL_GetWindowID(w.device->Window());
    e.window.event = windowEvent;
    SDL_PushEvent(&e);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Whatever may cost a window's back buffer its pixels (it is exposed, restored or resized, even
// when the game keeps its size and only the bars around it change, or its renderer's targets are
// reset) makes the next frame whole where the frame is kept there; events of another window, or
// that leave the pixels as they are, do not. Every frame on the way shows the frame drawn whole,
// and a kept texture takes none of it as a reason to redraw.
TEST_P(SdlFrameCacheTest, AnEventThatMayCostTheBackBufferItsPixelsRedrawsTheNextFrameWhole) {
    const bool backBuffer = GetParam() == KeptFrame::automatic;
    struct Case {
        const char* name;
        std::function<void(Window& cached, Window& plain)> event;
        bool lost;  // the back buffer may have lost its pixels
    } cases[] = {
        {"the window is exposed",
         [](Window& w, Window&) { Push(w, SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); }, true},
        {"the window is restored",
         [](Window& w, Window&) { Push(w, SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED); }, true},
        {"the renderer's targets are reset",
         [](Window& w, Window&) { Push(w, SDL_RENDER_TARGETS_RESET); }, true},
        {"the window gets shorter bars, the game its size",
         [](Window& w, Window& p) {
             Resize(w, 64, 52);
             Resize(p, 64, 52);
         },
         true},
        {"another window is exposed",
         [](Window&, Window& p) { Push(p, SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); }, false},
        {"the window takes the keyboard",
         [](Window& w, Window&) { Push(w, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Letterboxed, with bars of four rows above and below the game.
        if (!OpenBoth(64, 56)) GTEST_SKIP() << skip;
        const SdlFrameCache& cache = cached.device->FrameCache();
        Picture picture;
        for (int i = 0; i < 4; ++i) DrawPicture(cached, picture);
        ASSERT_EQ(cache.LastDrawn(), Drawn::changes);
        c.event(cached, plain);
        ASSERT_EQ(cached.device->Height(), 48);
        // The frame after the event, and a few after it with a sprite moving.
        for (int frame = 0; frame < 4; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " after the event");
            picture.hairX += frame == 0 ? 0 : 0.25f;
            cached.device->KeepNextFrame();
            DrawPicture(cached, picture);
            plain.device->KeepNextFrame();
            DrawPicture(plain, picture);
            EXPECT_EQ(cache.LastDrawn(),
                      frame == 0 && backBuffer && c.lost ? Drawn::whole : Drawn::changes);
            ExpectSamePixels(Shot(cached), Shot(plain));
        }
        cached.device.reset();
        plain.device.reset();
    }
}

// Frames of play allocate nothing, whether the frame is redrawn in the back buffer and shown by
// copying what changed, or redrawn in the kept texture and copied whole; whole frames neither.
TEST_P(SdlFrameCacheTest, ItsFramesAllocateNothing) {
    if (!test::AllocationCounting()) GTEST_SKIP() << "the sanitizer owns operator new";
    if (!OpenBoth(64, 56)) GTEST_SKIP() << skip;
    // The same frames twice: the first time makes what the later frames reuse, the GL driver's
    // compiled drawing among it.
    uint64_t made = 0;
    for (int pass = 0; pass < 2; ++pass) {
        Picture picture;
        for (int i = 0; i < 4; ++i) DrawPicture(cached, picture);
        const uint64_t before = test::AllocationCount();
        for (int i = 0; i < 8; ++i) {
            picture.hairX += 0.25f;                // a sprite moves: its area is redrawn
            picture.farSpritesMoved = i % 4 == 1;  // and two far apart, now and then
            if (i == 6) picture.clear = Color{0.3f, 0, 0, 1};  // a frame drawn whole
            DrawPicture(cached, picture);
        }
        made = test::AllocationCount() - before;
    }
    EXPECT_EQ(made, 0u);
}

// What the display shows of the window is the frame as drawn, to the pixel, frame after frame:
// under X11 a window that keeps its frame in its back buffer shows it by copying only what was
// redrawn to the screen, a kept texture's frame is swapped in whole. Needs X11 (CTest runs the
// window tests under Xvfb too).
TEST_P(SdlFrameCacheTest, TheWindowShowsEveryFrameAsItWasDrawn) {
    if (!OpenBoth(64, 56)) GTEST_SKIP() << skip;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0)
        GTEST_SKIP() << "what a window shows is read from an X server";
    // Both open in the middle of the screen: the window drawn without the cache must not cover
    // the one looked at.
    SDL_SetWindowPosition(plain.device->Window(), 0, 0);
    SDL_SetWindowPosition(cached.device->Window(), 200, 200);
    SDL_PumpEvents();
    struct Step {
        const char* name;
        std::function<void(Window&, Picture&)> change;
    } steps[] = {
        {"the first frame", [](Window&, Picture&) {}},
        {"the same again", [](Window&, Picture&) {}},
        {"a sprite moves", [](Window&, Picture& p) { p.hairX += 0.5f; }},
        {"nothing changes", [](Window&, Picture&) {}},
        {"two sprites far apart move", [](Window&, Picture& p) { p.farSpritesMoved = true; }},
        {"a clip moves", [](Window&, Picture& p) { p.clipY = 30; }},
        {"the clear colour changes",
         [](Window&, Picture& p) {
             p.clear = Color{0.3f, 0, 0, 1};
         }},
        {"a sprite turns", [](Window&, Picture& p) { p.hairTurn = 0.2f; }},
        {"the window gets shorter bars", [](Window& w, Picture&) { Resize(w, 64, 52); }},
        {"a sprite moves after that", [](Window&, Picture& p) { p.hairX += 0.5f; }},
        {"and again", [](Window&, Picture& p) { p.hairX += 0.5f; }},
        {"the window is exposed",
         [](Window& w, Picture&) { Push(w, SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED); }},
        {"a sprite moves after the expose", [](Window&, Picture& p) { p.hairX += 0.5f; }},
    };
    Picture picture;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(cached, picture);
        cached.device->KeepNextFrame();
        DrawPicture(cached, picture);
        const test::PngPixels frame = Shot(cached);
        int windowHeight = 0;
        SDL_GetWindowSize(cached.device->Window(), nullptr, &windowHeight);
        test::PngPixels shown;
        ASSERT_TRUE(test::ReadScreenPixels(cached.device->Window(), 0, (windowHeight - 48) / 2, 64,
                                           48, &shown));
        ASSERT_EQ(shown.rgba.size(), frame.rgba.size());
        int differing = 0;
        for (size_t i = 0; i < frame.rgba.size(); i += 4)
            differing += frame.rgba[i] != shown.rgba[i] || frame.rgba[i + 1] != shown.rgba[i + 1] ||
                         frame.rgba[i + 2] != shown.rgba[i + 2];
        EXPECT_EQ(differing, 0) << "pixels the window shows differently from the frame";
    }
}

INSTANTIATE_TEST_SUITE_P(KeptFrames, SdlFrameCacheTest,
                         ::testing::Values(KeptFrame::automatic, KeptFrame::texture),
                         [](const ::testing::TestParamInfo<KeptFrame>& info) {
                             return info.param == KeptFrame::texture ? "Texture" : "BackBuffer";
                         });

}  // namespace
}  // namespace salon
