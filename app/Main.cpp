// The desktop executable `salon`: the game in a window (mouse as the finger), or headless for
// tests and QA scripts. The command line, scripts, trace and state dump follow
// docs/automation.md.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>
#if defined(__GLIBC__)  // defined by the C++ headers above on glibc systems
#include <malloc.h>
#endif

#include "app/FrameTimes.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Services.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/backends/RenderDevice.h"
#include "platform/backends/sdl/SdlEventPump.h"

using namespace salon;

namespace {

std::ofstream g_logFile;
std::ofstream g_traceFile;

void FileSink(void*, std::string_view line) {
    g_logFile.write(line.data(), static_cast<std::streamsize>(line.size()));
    g_logFile.put('\n');
    g_logFile.flush();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "salon: %s\n", message.c_str());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // glibc raises the size it maps big blocks at each time such a block is freed, so that atlas
    // pages and decoded images would soon come from the heap and keep it resident after they
    // are freed. A fixed threshold gives every block of a megabyte or more its own mapping,
    // returned to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    app::Options opt;
    std::string error;
    if (!app::ParseOptions(argc, argv, &opt, &error)) return Fail(error);
    if (opt.help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }

    if (!opt.logFile.empty()) {
        g_logFile.open(opt.logFile, std::ios::binary | std::ios::trunc);
        if (!g_logFile) return Fail("option --log: cannot write " + opt.logFile);
        SetLogSink(&FileSink, nullptr);
    }
    if (!opt.traceFile.empty()) {
        g_traceFile.open(opt.traceFile, std::ios::binary | std::ios::trunc);
        if (!g_traceFile) return Fail("option --trace: cannot write " + opt.traceFile);
    }
    std::ifstream scriptFile;
    if (!opt.script.empty() && opt.script != "-") {
        scriptFile.open(opt.script, std::ios::binary);
        if (!scriptFile) return Fail("option --script: cannot read " + opt.script);
    }

    std::unique_ptr<RenderDevice> device =
        opt.headless ? CreateSoftwareDevice(opt.width, opt.height, &error)
                     : CreateWindowDevice(opt.width, opt.height, "Salon", &error);
    if (!device) return Fail("cannot open the screen: " + error);

    RuntimeConfig config;
    config.width = device->Width();
    config.height = device->Height();
    // Drawn headless frames run as a window's do: drawn, pages decoded in the background.
    config.headless = opt.headless && !opt.drawFrames;
    config.fixedFrameTime = opt.dt;
    config.seed =
        opt.seed
            ? *opt.seed
            : (opt.headless ? 1u
                            : static_cast<uint64_t>(
                                  std::chrono::steady_clock::now().time_since_epoch().count()));
    config.device = device.get();
    config.spriteAtlases = true;  // the art build's atlases, not SVG rasterised at start
    if (!runtime::Create(config, &error)) return Fail(error);
    if (g_traceFile.is_open())
        runtime::SetTraceWriter([](std::string_view line) {
            g_traceFile.write(line.data(), static_cast<std::streamsize>(line.size()));
            g_traceFile.put('\n');
            g_traceFile.flush();
        });

    // Device services (audio, camera, host, language) chosen from the options.
    app::Services services;
    if (!services.Start(opt, &error)) {
        runtime::Destroy();
        return Fail(error);
    }

    const std::string first = opt.scene.empty() ? "Splash" : opt.scene;
    if (!runtime::LoadSceneNow(first, &error)) {
        services.Stop();
        runtime::Destroy();
        return Fail(error);
    }

    int status = 0;
    if (!opt.script.empty()) {
        app::ScriptRunner runner(opt.dt);
        app::ScriptResult r =
            // Faults read "script:LINE: why" whatever the file is called, as QA tools expect.
            opt.script == "-" ? runner.Run(std::cin, "script") : runner.Run(scriptFile, "script");
        if (!r.ok) status = Fail(r.error);
    } else if (opt.headless) {
        int64_t frames = opt.frames.value_or(-1);
        for (int64_t i = 0; frames < 0 || i < frames; ++i) {
            runtime::Frame(opt.dt);
            if (!runtime::FatalError().empty()) {
                status = Fail(runtime::FatalError());
                break;
            }
            if (runtime::QuitRequested()) break;
        }
    } else {
        // Vsync paces the loop where the driver honours it. Where it is off (driver settings,
        // the software renderer) the loop would spin a core on frames nobody sees, so a frame
        // never starts sooner than 1/64 s after the one before: a little under a 60 Hz refresh,
        // so that the wait never makes a vsynced frame miss its refresh.
        constexpr std::chrono::microseconds kShortestFrame(15625);
        SdlEventPump events;
        InputFrame input;
        auto last = std::chrono::steady_clock::now();
        int64_t frame = 0;
        while (!opt.frames || frame < *opt.frames) {
            if (frame > 0) std::this_thread::sleep_until(last + kShortestFrame);
            WindowEvents ev = events.Pump(input, device->Width(), device->Height());
            if (ev.quit) break;
            if (ev.resized) runtime::SetScreenSize(device->Width(), device->Height());
            auto now = std::chrono::steady_clock::now();
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (dt > 0.1f) dt = 0.1f;  // a stalled window does not jump the game ahead
            runtime::SetInput(input);
            runtime::Frame(dt);
            input.pointerPressed = input.pointerReleased = false;
            for (bool& k : input.keys) k = false;
            ++frame;
            if (!runtime::FatalError().empty()) {
                status = Fail(runtime::FatalError());
                break;
            }
            if (runtime::QuitRequested()) break;
        }
    }
    if (status == 0 && !opt.frameTimesFile.empty() &&
        !app::WriteFrameTimes(opt.frameTimesFile, &error))
        status = Fail(error);
    services.Stop();
    runtime::Destroy();
    return status;
}
