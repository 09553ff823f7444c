// salon_soak: the whole game played by a seeded monkey, headless, for a number of frames, with
// the state dump checked every few hundred frames. Prints one summary line; exits 1 when a check
// broke or the game stopped with a fatal error, 2 on a bad option. The lines it played are
// written to --script-out, so that a failure replays with `salon --headless --script FILE`.
//
//   salon_soak [--seed N] [--frames N] [--check-every N] [--size WxH] [--script-out FILE]
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/Services.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/backends/RenderDevice.h"
#include "soak/Monkey.h"
#include "soak/SoakChecks.h"

using namespace salon;

namespace {

// Resident memory now, in KiB, from /proc.
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

struct Settings {
    uint64_t seed = 1;
    int64_t frames = 20000;
    int64_t checkEvery = 300;
    int width = 1920, height = 1080;
    std::string scriptOut;
};

bool Parse(int argc, char** argv, Settings* s) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return false;
        std::string v = argv[++i];
        if (a == "--seed")
            s->seed = std::strtoull(v.c_str(), nullptr, 10);
        else if (a == "--frames")
            s->frames = std::atoll(v.c_str());
        else if (a == "--check-every")
            s->checkEvery = std::atoll(v.c_str());
        else if (a == "--size" && std::sscanf(v.c_str(), "%dx%d", &s->width, &s->height) == 2)
            continue;
        else if (a == "--script-out")
            s->scriptOut = v;
        else
            return false;
    }
    return s->frames > 0 && s->checkEvery > 0 && s->width >= 320 && s->height >= 240;
}

// One run of the game from its splash until it quits or the frames are used up.
struct Session {
    std::unique_ptr<RenderDevice> device;
    app::Services services;
    bool Start(const Settings& s, std::string* error) {
        device = CreateSoftwareDevice(s.width, s.height, error);
        if (!device) return false;
        RuntimeConfig config;
        config.width = s.width;
        config.height = s.height;
        config.headless = true;
        config.fixedFrameTime = 1.0f / 60;
        config.seed = s.seed;
        config.device = device.get();
        if (!runtime::Create(config, error)) return false;
        app::Options options;
        options.headless = true;
        options.host = "manual";
        if (!services.Start(options, error)) return false;
        return runtime::LoadSceneNow("Splash", error);
    }
    void Stop() {
        services.Stop();
        runtime::Destroy();
        device.reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!Parse(argc, argv, &s)) {
        std::fprintf(stderr,
                     "usage: salon_soak [--seed N] [--frames N] [--check-every N] [--size WxH] "
                     "[--script-out FILE]\n");
        return 2;
    }
    std::ofstream script;
    if (!s.scriptOut.empty()) script.open(s.scriptOut, std::ios::binary | std::ios::trunc);
    const std::string shot = "/tmp/salon_soak_" + std::to_string(s.seed) + ".png";
    soak::Monkey monkey(s.seed, shot);
    soak::SoakChecks checks;
    const float dt = 1.0f / 60;
    // The game's debug lines would drown the summary; a fault shows as a broken check or a
    // fatal error, and the script replays it with the log on.
    SetLogSink([](void*, std::string_view) {}, nullptr);
    // Memory is read first once the game has warmed up (its caches filled), then at every check.
    const int64_t warm = std::min<int64_t>(10000, s.frames / 10);

    int64_t frames = 0, lines = 0, refused = 0, sessions = 0, dumps = 0, broken = 0;
    long memoryStart = -1, memoryEnd = -1;
    int status = 0;
    std::string fatal;
    while (frames < s.frames && status == 0) {
        Session session;
        std::string error;
        ++sessions;
        if (!session.Start(s, &error)) {
            std::fprintf(stderr, "salon_soak: cannot start the game: %s\n", error.c_str());
            return 2;
        }
        app::ScriptRunner runner(dt);
        int64_t nextCheck = 0, base = frames;
        std::string lastScene;
        while (frames < s.frames) {
            frames = base + static_cast<int64_t>(runtime::RealTime() / dt + 0.5);
            if (frames >= nextCheck) {
                nextCheck = frames + s.checkEvery;
                nlohmann::json state = nlohmann::json::parse(runtime::DumpState());
                ++dumps;
                if (state["scenes"].dump() != lastScene) {
                    lastScene = state["scenes"].dump();
                    monkey.Learn(state);
                }
                for (const std::string& b : checks.Check(state)) {
                    std::fprintf(stderr, "salon_soak: frame %lld: %s\n",
                                 static_cast<long long>(frames), b.c_str());
                    ++broken;
                    status = 1;
                }
                if (memoryStart < 0 && frames >= warm) memoryStart = ResidentKiB();
                memoryEnd = ResidentKiB();
                if (status) break;
            }
            const std::string line = monkey.Next();
            ++lines;
            if (script.is_open()) script << line << '\n';
            std::istringstream one(line);
            app::ScriptResult r = runner.Run(one, "script");
            if (!runtime::FatalError().empty()) {
                fatal = runtime::FatalError();
                status = 1;
                break;
            }
            if (!r.ok) ++refused;  // a hidden button, an operation with no component: play on
            if (r.quit || runtime::QuitRequested()) break;
        }
        session.Stop();
    }
    if (!fatal.empty()) std::fprintf(stderr, "salon_soak: fatal: %s\n", fatal.c_str());
    std::printf(
        "salon_soak: seed %llu: %lld frames, %lld lines (%lld refused), %lld sessions, %lld "
        "checks, %lld broken; memory %ld KiB at frame %lld, %ld KiB at the end\n",
        static_cast<unsigned long long>(s.seed), static_cast<long long>(frames),
        static_cast<long long>(lines), static_cast<long long>(refused),
        static_cast<long long>(sessions), static_cast<long long>(dumps),
        static_cast<long long>(broken), memoryStart, static_cast<long long>(warm), memoryEnd);
    std::remove(shot.c_str());
    return status;
}
