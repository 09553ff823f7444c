// Pointer input in screen pixels (lower-left origin) for the UI toolkit's tests, and a drawing
// device that counts the text it is asked to render.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/backends/RenderDevice.h"
#include "tests/support/RuntimeFixture.h"

namespace salon::test {

// Drives UI tests from both ends: pointer input goes in through the fixture, and what gets drawn
// is read back from the device. Each pointer helper runs one whole runtime frame, so a press
// followed by a release spans two frames. The device passes its calls on to an inner software
// device and notes some of them on the way. Its draw list covers one frame, while its two counters
// run on until a test resets them.
class UiFixture : public RuntimeFixture {
protected:
    // Builds a fresh InputFrame per call, so no pointer state carries over from the previous one.
    // SetInput has to come before Frame, which runs with that input.
    void Send(bool held, bool pressed, bool released, Vector2 screen) {
        InputFrame in;
        in.pointerHeld = held;
        in.pointerPressed = pressed;
        in.pointerReleased = released;
        in.pointerScreen = screen;
        runtime::SetInput(in);
        runtime::Frame(config.fixedFrameTime);
    }
    void PressAt(Vector2 s) { Send(true, true, false, s); }
    void HoldAt(Vector2 s) { Send(true, false, false, s); }
    void ReleaseAt(Vector2 s) { Send(false, false, true, s); }
    // Press and release at once (both in one frame's input).
    void QuickTapAt(Vector2 s) { Send(false, true, true, s); }
};

// Forwards everything to a software device, counts RenderText and DestroyTexture calls and
// records every DrawTriangles call of the frame being drawn.
class CountingDevice : public RenderDevice {
public:
    struct DrawCall {
        TextureId texture;
        Color color;           // of the first vertex
        // Pointer positions have a lower-left origin, so y must be flipped before tapping a drawn
        // box: on a 600-high screen, a box centre at y 120 is pointer y 480.
        float x0, y0, x1, y1;  // bounding box, top-left origin
        RenderVertex first;
    };
    std::vector<DrawCall> draws;
    // The error text is dropped; a failed creation shows only as Ok() being false. Check that
    // first, since the forwarding methods dereference _inner unconditionally.
    explicit CountingDevice(int w, int h) {
        std::string err;
        _inner = CreateSoftwareDevice(w, h, &err);
    }
    bool Ok() const { return _inner != nullptr; }
    int renderTextCalls = 0;
    int destroyCalls = 0;

    int Width() const override { return _inner->Width(); }
    int Height() const override { return _inner->Height(); }
    TextureId LoadImage(const std::string& path, int w, int h, std::string* error) override {
        return _inner->LoadImage(path, w, h, error);
    }
    Vector2 TextureSize(TextureId id) const override { return _inner->TextureSize(id); }
    TextureId CreateStreamingTexture(int w, int h) override {
        return _inner->CreateStreamingTexture(w, h);
    }
    void UpdateTexture(TextureId id, const uint8_t* rgba, int pitch) override {
        _inner->UpdateTexture(id, rgba, pitch);
    }
    TextureId RenderText(const std::string& utf8, const TextStyle& style,
                         std::string* error) override {
        // Counted before forwarding, so a request that fails counts too.
        ++renderTextCalls;
        return _inner->RenderText(utf8, style, error);
    }
    void DestroyTexture(TextureId id) override {
        ++destroyCalls;
        _inner->DestroyTexture(id);
    }
    void BeginFrame(Color clear) override {
        // Clearing here rather than in EndFrame keeps a finished frame's draws readable until the
        // next one begins.
        draws.clear();
        _inner->BeginFrame(clear);
    }
    void DrawTriangles(TextureId t, const RenderVertex* v, int n, const int* i, int m) override {
        // An empty call has no v[0] to read, so it is forwarded but not recorded.
        if (n > 0) {
            DrawCall d{
                t,   v[0].color, v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y,
                v[0]};
            // The box grows from the first vertex over all n vertices, whether or not an index
            // uses them: (10,5), (30,5), (10,25) give 10, 5, 30, 25.
            for (int k = 1; k < n; ++k) {
                d.x0 = std::min(d.x0, v[k].position.x);
                d.y0 = std::min(d.y0, v[k].position.y);
                d.x1 = std::max(d.x1, v[k].position.x);
                d.y1 = std::max(d.y1, v[k].position.y);
            }
            draws.push_back(d);
        }
        _inner->DrawTriangles(t, v, n, i, m);
    }
    void SetClip(int x, int y, int w, int h) override { _inner->SetClip(x, y, w, h); }
    void EndFrame() override { _inner->EndFrame(); }
    bool SavePng(const std::string& path, std::string* error) override {
        return _inner->SavePng(path, error);
    }

private:
    std::unique_ptr<RenderDevice> _inner;
};

}  // namespace salon::test
