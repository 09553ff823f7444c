#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/Camera.h"
#include "platform/Numbers.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/backends/RenderDevice.h"

namespace salon::app {

namespace {

std::vector<std::string> Split(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> out;
    std::string w;
    while (ss >> w) out.push_back(w);
    return out;
}

bool Number(const std::string& s, float* out) {
    double d;
    // Script numbers are plain decimals: digits, sign, point, exponent.
    if (s.empty() || s.find_first_not_of("+-.0123456789eE") != std::string::npos) return false;
    if (!TryParseDecimalEnUS(s, &d)) return false;
    *out = static_cast<float>(d);
    return true;
}

bool Count(const std::string& s, int64_t* out) {
    int32_t v;
    if (!TryParseIntStrict(s, &v) || v < 0) return false;
    *out = v;
    return true;
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

void ScriptRunner::RunFrame() {
    runtime::Frame(_dt);
}

bool ScriptRunner::WorldToScreen(float x, float y, float* sx, float* sy, std::string* why) {
    Camera* cam = Camera::Main();
    if (!cam) {
        *why = "no main camera in the scene";
        return false;
    }
    Vector3 s = cam->WorldToScreenPoint({x, y, 0});
    *sx = s.x;
    *sy = s.y;
    return true;
}

bool ScriptRunner::TapScreen(float sx, float sy) {
    InputFrame in;
    in.pointerHeld = true;
    in.pointerPressed = true;
    in.pointerScreen = {sx, sy};
    runtime::SetInput(in);
    RunFrame();
    in.pointerHeld = false;
    in.pointerPressed = false;
    in.pointerReleased = true;
    runtime::SetInput(in);
    RunFrame();
    _held = false;
    _sx = sx;
    _sy = sy;
    return true;
}

bool ScriptRunner::Execute(const std::string& line, std::string* why) {
    std::vector<std::string> w = Split(line);
    const std::string& cmd = w[0];
    auto argc = [&](size_t lo, size_t hi) {
        if (w.size() - 1 < lo || w.size() - 1 > hi) {
            *why = cmd + ": wrong number of arguments";
            return false;
        }
        return true;
    };
    InputFrame in;
    in.pointerHeld = _held;
    in.pointerScreen = {_sx, _sy};

    if (cmd == "frames") {
        int64_t n;
        if (!argc(1, 1)) return false;
        if (!Count(w[1], &n)) return (*why = "frames: N must be a whole number", false);
        for (int64_t i = 0; i < n && runtime::FatalError().empty(); ++i) {
            runtime::SetInput(in);
            RunFrame();
        }
    } else if (cmd == "wait" || cmd == "wait-real") {
        float f;
        if (!argc(1, 1)) return false;
        if (!Number(w[1], &f) || f < 0) return (*why = cmd + ": SECONDS must be a number", false);
        // Compared in double against the text's own value: "wait 0.3" at --dt 0.1 is 3 frames,
        // although 0.3 as a float is a little more than three float frame times.
        double s = 0;
        TryParseDecimalEnUS(w[1], &s);
        bool real = cmd == "wait-real";
        double start = real ? runtime::RealTime() : runtime::GameTime();
        // Game time that stands still for a minute of real time (time scale 0 and nothing
        // setting it back) would make the wait endless.
        double lastGame = runtime::GameTime(), stillSince = runtime::RealTime();
        while ((real ? runtime::RealTime() : runtime::GameTime()) - start + 1e-6 < s &&
               runtime::FatalError().empty()) {
            runtime::SetInput(in);
            RunFrame();
            if (runtime::GameTime() != lastGame) {
                lastGame = runtime::GameTime();
                stillSince = runtime::RealTime();
            } else if (!real && runtime::RealTime() - stillSince > 60) {
                return (*why = cmd + ": game time stands still (time scale 0?)", false);
            }
        }
    } else if (cmd == "down" || cmd == "hold" || cmd == "tap") {
        float x, y;
        if (!argc(2, cmd == "hold" ? 3 : 2)) return false;
        if (!Number(w[1], &x) || !Number(w[2], &y))
            return (*why = cmd + ": X and Y must be numbers", false);
        float sx, sy;
        if (!WorldToScreen(x, y, &sx, &sy, why)) return false;
        if (cmd == "tap") return TapScreen(sx, sy);
        int64_t n = 1;
        if (w.size() == 4 && !Count(w[3], &n))
            return (*why = "hold: N must be a whole number", false);
        in.pointerScreen = {sx, sy};
        _sx = sx;
        _sy = sy;
        in.pointerHeld = true;
        in.pointerPressed = cmd == "down";
        if (cmd == "down") n = 1;
        for (int64_t i = 0; i < n && runtime::FatalError().empty(); ++i) {
            runtime::SetInput(in);
            RunFrame();
            in.pointerPressed = false;
        }
        _held = true;
    } else if (cmd == "drag") {
        float x1, y1, x2, y2;
        int64_t n;
        if (!argc(5, 5)) return false;
        if (!Number(w[1], &x1) || !Number(w[2], &y1) || !Number(w[3], &x2) || !Number(w[4], &y2))
            return (*why = "drag: coordinates must be numbers", false);
        if (!Count(w[5], &n) || n < 1)
            return (*why = "drag: N must be a frame count of 1 or more", false);
        for (int64_t i = 1; i <= n && runtime::FatalError().empty(); ++i) {
            float t = static_cast<float>(i) / static_cast<float>(n);
            float sx, sy;
            if (!WorldToScreen(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t, &sx, &sy, why)) return false;
            in.pointerHeld = true;
            in.pointerPressed = !_held && i == 1;
            in.pointerScreen = {sx, sy};
            _sx = sx;
            _sy = sy;
            runtime::SetInput(in);
            RunFrame();
            _held = true;
        }
    } else if (cmd == "up") {
        if (!argc(0, 0)) return false;
        in.pointerHeld = false;
        in.pointerReleased = _held;
        runtime::SetInput(in);
        RunFrame();
        _held = false;
    } else if (cmd == "press" || cmd == "click") {
        if (w.size() < 2) return (*why = cmd + ": NAME is missing", false);
        std::string name = line.substr(line.find(cmd) + cmd.size());
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t\r") + 1);
        Vector2 screen;
        if (!runtime::ScreenPointForButton(cmd == "press", name, &screen, why)) return false;
        return TapScreen(screen.x, screen.y);
    } else if (cmd == "invoke") {
        if (!argc(1, 100)) return false;
        size_t dot = w[1].find('.');
        if (dot == std::string::npos) return (*why = "invoke: expected TYPE.OPERATION", false);
        std::string arg = line.substr(line.find(w[1]) + w[1].size());
        arg.erase(0, arg.find_first_not_of(" \t"));
        arg.erase(arg.find_last_not_of(" \t\r") + 1);
        if (!runtime::Invoke(w[1].substr(0, dot), w[1].substr(dot + 1), arg, why)) return false;
    } else if (cmd == "host") {
        if (!argc(1, 100000)) return false;
        size_t at = line.find(w[1]) + w[1].size();
        std::string text = at < line.size() ? line.substr(at + 1) : "";
        if (!text.empty() && text.back() == '\r') text.pop_back();
        runtime::DeliverHostMessage("ClientIdeObject", w[1], text);
    } else if (cmd == "key") {
        if (!argc(1, 1)) return false;
        Key k;
        if (!runtime::KeyFromName(w[1], &k)) return (*why = "key: unknown key " + w[1], false);
        in.keys[static_cast<int>(k)] = true;
        runtime::SetInput(in);
        RunFrame();
    } else if (cmd == "timescale") {
        float s;
        if (!argc(1, 1)) return false;
        if (!Number(w[1], &s) || s < 0)
            return (*why = "timescale: S must be a number of 0 or more", false);
        runtime::SetTimeScale(s);
    } else if (cmd == "screenshot") {
        if (!argc(1, 1)) return false;
        if (!runtime::Screenshot(w[1], why)) return false;
    } else if (cmd == "state") {
        if (!argc(1, 1)) return false;
        if (!WriteFile(w[1], runtime::DumpState()))
            return (*why = "state: cannot write " + w[1], false);
    } else if (cmd == "quit") {
        _quit = true;
    } else {
        *why = "unknown command " + cmd;
        return false;
    }
    return true;
}

ScriptResult ScriptRunner::Run(std::istream& in, const std::string& label) {
    ScriptResult r;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string why;
        if (!Execute(line.substr(first), &why)) {
            r.ok = false;
            r.error = label + ":" + std::to_string(number) + ": " + why;
            return r;
        }
        if (!runtime::FatalError().empty()) {
            r.ok = false;
            r.error = runtime::FatalError();
            return r;
        }
        if (_quit || runtime::QuitRequested()) {
            r.quit = true;
            return r;
        }
    }
    return r;
}

}  // namespace salon::app
