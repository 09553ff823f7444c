// A headless runtime for scene tests: created per test, destroyed after it. Drive it with
// pointer input in world units of the main camera and frames of a fixed time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/backends/RenderDevice.h"
#include "tests/support/WindowTests.h"

namespace salon::test {

class RuntimeFixture : public ::testing::Test {
protected:
    // Set before SetUp() runs (e.g. in the derived constructor) to draw into a software device,
    // or with `inWindow` too into a window (SDL's offscreen video driver in the tests).
    bool withDevice = false;
    bool inWindow = false;
    RuntimeConfig config;

    void SetUp() override {
        config.headless = true;
        if (inWindow && !kWindowTests) GTEST_SKIP() << "no window tests in this build";
        if (withDevice) {
            std::string err;
            _device = inWindow ? CreateWindowDevice(config.width, config.height, "Test", &err,
                                                    KeptFrameUnderTest())
                               : CreateSoftwareDevice(config.width, config.height, &err);
            ASSERT_TRUE(_device) << err;
            config.device = _device.get();
        }
        std::string err;
        ASSERT_TRUE(runtime::Create(config, &err)) << err;
    }
    void TearDown() override {
        runtime::Destroy();
        _device.reset();
    }

    // Loads scene JSON text; fails the test on a load error.
    void LoadText(const std::string& json, const std::string& name = "Test") {
        std::string err;
        ASSERT_TRUE(runtime::LoadSceneFromText(name, json, name + ".json", &err)) << err;
    }
    // Loads a shipped scene (assets/scenes/NAME.json) or a .json path.
    void LoadScene(const std::string& name) {
        std::string err;
        ASSERT_TRUE(runtime::LoadSceneNow(name, &err)) << err;
    }
    bool TryLoadText(const std::string& json, std::string* err, const std::string& name = "Test") {
        return runtime::LoadSceneFromText(name, json, name + ".json", err);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            runtime::SetInput(_input);
            runtime::Frame(config.fixedFrameTime);
            _input.pointerPressed = _input.pointerReleased = false;
            for (bool& k : _input.keys) k = false;
        }
    }

    Vector2 ToScreen(Vector2 world) {
        Camera* cam = Camera::Main();
        EXPECT_NE(cam, nullptr) << "the scene has no main camera";
        if (!cam) return {};
        Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    // One frame with the pointer going down at a world point.
    void Down(Vector2 world) {
        _input.pointerHeld = true;
        _input.pointerPressed = true;
        _input.pointerScreen = ToScreen(world);
        Frames(1);
    }
    // n frames with the pointer held at a world point.
    void Hold(Vector2 world, int n = 1) {
        _input.pointerHeld = true;
        _input.pointerScreen = ToScreen(world);
        Frames(n);
    }
    // n frames held, moving in equal steps from a to b (the first frame is one step from a).
    void Drag(Vector2 a, Vector2 b, int n) {
        for (int i = 1; i <= n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n);
            bool first = !_input.pointerHeld && i == 1;
            _input.pointerHeld = true;
            _input.pointerPressed = first;
            _input.pointerScreen = ToScreen(a + (b - a) * t);
            Frames(1);
        }
    }
    void Up() {
        _input.pointerReleased = _input.pointerHeld;
        _input.pointerHeld = false;
        Frames(1);
    }
    void Tap(Vector2 world) {
        Down(world);
        Up();
    }
    // A tap at a point of the screen, in pixels from the lower-left corner.
    void TapScreen(Vector2 screen) {
        _input.pointerHeld = _input.pointerPressed = true;
        _input.pointerScreen = screen;
        Frames(1);
        Up();
    }
    // Taps the shown object `name` where a finger would (the `click` of QA scripts); false, with
    // the reason in `why`, when it is not on screen.
    bool Click(const std::string& name, std::string* why = nullptr) {
        Vector2 screen;
        std::string error;
        if (!runtime::ScreenPointForButton(false, name, &screen, &error)) {
            if (why) *why = error;
            return false;
        }
        TapScreen(screen);
        return true;
    }
    void PressKey(Key k) {
        _input.keys[static_cast<int>(k)] = true;
        Frames(1);
    }

    GameObject* Find(const std::string& path) { return scenes::FindObject(path); }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* o = Find(path);
        EXPECT_NE(o, nullptr) << "no object " << path;
        return o ? o->GetComponent<T>() : nullptr;
    }

private:
    std::unique_ptr<RenderDevice> _device;
    InputFrame _input;
};

}  // namespace salon::test
