// The web game: the same runtime, scenes and automation contract as the desktop executable,
// in a browser page (web/site/index.html). The page turns its address's query into the
// command line (`?script=qa/x.qa&seed=3` is `--script ... --seed 3`), fetches the files it
// names into the browser's file system, and calls main once the assets have arrived.
//
// A window run hands its frames to the browser (one per animation frame); a QA script runs
// to its end at once with the fixed frame time, as on the desktop, and then reports to the
// page. Fatal errors go to the page as a message, never a blank canvas.
#include <emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/FrameTimes.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Services.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/backends/RenderDevice.h"
#include "platform/backends/sdl/SdlEventPump.h"
#include "platform/backends/web/WebHost.h"

using namespace salon;

namespace {

// clang-format off
EM_JS(void, salon_page_finished, (int status, const char* message), {
    const page = globalThis.salonPage;
    if (page && page.finished) page.finished(status, UTF8ToString(message));
});
// The sprite atlas tier the page fetched into /built/atlases/ (0: none).
EM_JS(int, salon_page_atlas_tier, (), {
    const page = globalThis.salonPage;
    return page && page.atlasTier ? page.atlasTier | 0 : 0;
});
// clang-format on

struct WebRun {
    app::Options options;
    std::unique_ptr<RenderDevice> device;
    app::Services services;
    SdlEventPump events;
    InputFrame input;
    double lastMs = 0;
    int64_t frames = 0;
    bool running = false;
    std::ofstream logFile, traceFile;
    std::string stateText;  // the last dump handed to the page
};

WebRun* g_run = nullptr;

void Finish(int status, std::string message) {
    std::string error;
    if (status == 0 && g_run && !g_run->options.frameTimesFile.empty() && runtime::Exists() &&
        !app::WriteFrameTimes(g_run->options.frameTimesFile, &error)) {
        status = 2;
        message = error;
    }
    if (!message.empty()) std::fprintf(stderr, "salon: %s\n", message.c_str());
    if (g_run && g_run->running) {
        g_run->running = false;
        emscripten_cancel_main_loop();
    }
    salon_page_finished(status, message.c_str());
}

void OneFrame() {
    WebRun& r = *g_run;
    WindowEvents ev = r.events.Pump(r.input, r.device->Width(), r.device->Height());
    if (ev.resized) runtime::SetScreenSize(r.device->Width(), r.device->Height());
    const double now = emscripten_get_now();
    float dt = static_cast<float>((now - r.lastMs) / 1000.0);
    r.lastMs = now;
    if (dt > 0.1f) dt = 0.1f;  // a stalled tab does not jump the game ahead
    if (dt <= 0 || r.options.headless) dt = r.options.dt;
    runtime::SetInput(r.input);
    runtime::Frame(dt);
    ++r.frames;
    r.input.pointerPressed = r.input.pointerReleased = false;
    for (bool& k : r.input.keys) k = false;
    if (!runtime::FatalError().empty())
        Finish(2, runtime::FatalError());
    else if (runtime::QuitRequested() || (r.options.frames && r.frames >= *r.options.frames))
        Finish(0, "");
}

int Fail(const std::string& message) {
    Finish(2, message);
    return 2;
}

}  // namespace

extern "C" {

// A message from the page's host to a scene object, delivered on the next frame.
EMSCRIPTEN_KEEPALIVE void salon_web_host_message(const char* object, const char* method,
                                                 const char* text) {
    WebHost::Queue({object, method, text});
}

// The state dump as JSON text; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* salon_web_state() {
    if (!g_run || !runtime::Exists()) return "null";
    g_run->stateText = runtime::DumpState();
    return g_run->stateText.c_str();
}

// Frames run so far in this page.
EMSCRIPTEN_KEEPALIVE double salon_web_frame() {
    return g_run ? static_cast<double>(g_run->frames) : 0;
}

// Where a finger would tap the sprite button named `name` (sprite != 0: by its C_Button name)
// or the UI button on the object named `name`, in screen pixels with a lower-left origin, into
// out[0], out[1]. 0 when there is no such button on screen.
EMSCRIPTEN_KEEPALIVE int salon_web_button_point(int sprite, const char* name, float* out) {
    Vector2 screen;
    std::string why;
    if (!runtime::Exists() || !runtime::ScreenPointForButton(sprite != 0, name, &screen, &why))
        return 0;
    out[0] = screen.x;
    out[1] = screen.y;
    return 1;
}

// The game's screen size in pixels into out[0], out[1].
EMSCRIPTEN_KEEPALIVE void salon_web_screen_size(int* out) {
    out[0] = g_run && g_run->device ? g_run->device->Width() : 0;
    out[1] = g_run && g_run->device ? g_run->device->Height() : 0;
}

// A world point of the main camera in screen pixels (lower-left origin); 0 without a camera.
EMSCRIPTEN_KEEPALIVE int salon_web_world_point(float x, float y, float* out) {
    Camera* camera = runtime::Exists() ? Camera::Main() : nullptr;
    if (!camera) return 0;
    Vector3 screen = camera->WorldToScreenPoint({x, y, 0});
    out[0] = screen.x;
    out[1] = screen.y;
    return 1;
}

// The page hides (1) or shows (0) the game. While hidden no frame runs; the first frame after
// counts from the moment it shows again, so the game does not jump ahead.
EMSCRIPTEN_KEEPALIVE void salon_web_set_paused(int paused) {
    if (!g_run || !g_run->running) return;
    if (paused) {
        emscripten_pause_main_loop();
    } else {
        g_run->lastMs = emscripten_get_now();
        emscripten_resume_main_loop();
    }
}

}  // extern "C"

int main(int argc, char** argv) {
    g_run = new WebRun;  // lives as long as the page
    WebRun& r = *g_run;
    app::Options& opt = r.options;
    std::string error;
    if (!app::ParseOptions(argc, argv, &opt, &error)) return Fail(error);

    if (!opt.logFile.empty()) {
        r.logFile.open(opt.logFile, std::ios::binary | std::ios::trunc);
        if (!r.logFile) return Fail("option --log: cannot write " + opt.logFile);
        SetLogSink(
            [](void*, std::string_view line) {
                g_run->logFile.write(line.data(), static_cast<std::streamsize>(line.size()));
                g_run->logFile.put('\n');
                g_run->logFile.flush();
            },
            nullptr);
    }
    if (!opt.traceFile.empty()) {
        r.traceFile.open(opt.traceFile, std::ios::binary | std::ios::trunc);
        if (!r.traceFile) return Fail("option --trace: cannot write " + opt.traceFile);
    }
    std::ifstream scriptFile;
    if (!opt.script.empty()) {
        scriptFile.open(opt.script, std::ios::binary);
        if (!scriptFile) return Fail("option --script: cannot read " + opt.script);
    }

    r.device = opt.headless ? CreateSoftwareDevice(opt.width, opt.height, &error)
                            : CreateWindowDevice(opt.width, opt.height, "Salon", &error);
    if (!r.device) return Fail("cannot open the screen: " + error);

    RuntimeConfig config;
    config.width = r.device->Width();
    config.height = r.device->Height();
    config.headless = opt.headless;
    config.fixedFrameTime = opt.dt;
    config.seed =
        opt.seed ? *opt.seed : (opt.headless ? 1u : static_cast<uint64_t>(emscripten_get_now()));
    config.assetRoot = "/assets";  // where game.data puts them
    config.builtAssetRoot = "/built";
    // The build's atlases, not SVG rasterised at start; the page fetched the tier that fits the
    // canvas it started with.
    config.spriteAtlases = true;
    config.atlasTier = salon_page_atlas_tier();
    config.device = r.device.get();
    if (!runtime::Create(config, &error)) return Fail(error);
    if (r.traceFile.is_open())
        runtime::SetTraceWriter([](std::string_view line) {
            g_run->traceFile.write(line.data(), static_cast<std::streamsize>(line.size()));
            g_run->traceFile.put('\n');
            g_run->traceFile.flush();
        });
    if (!r.services.Start(opt, &error)) return Fail(error);

    const std::string first = opt.scene.empty() ? "Splash" : opt.scene;
    if (!runtime::LoadSceneNow(first, &error)) return Fail(error);

    if (!opt.script.empty()) {
        app::ScriptRunner runner(opt.dt);
        // Faults read "script:LINE: why" whatever the file is called, as QA tools expect.
        app::ScriptResult result = runner.Run(scriptFile, "script");
        Finish(result.ok ? 0 : 2, result.ok ? "" : result.error);
        return 0;
    }
    r.lastMs = emscripten_get_now();
    r.running = true;
    // Frames follow the browser's animation frames; main returns and the page keeps the game.
    emscripten_set_main_loop(OneFrame, 0, false);
    return 0;
}
