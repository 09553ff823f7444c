/*
 * Plays a script against the runtime: Run reads a line, has ParseScriptLine check it, passes the
 * command to Execute, then looks for a fatal error or a request to quit. Commands that send input
 * fill an InputFrame, hand it to runtime::SetInput and only then step a frame of _dt, so that the
 * frame sees it. _held, _sx and _sy carry the pointer from one command to the next, which keeps it
 * down from `down` through `wait` until `up`.
 */
#include "app/ScriptRunner.h"

#include <fstream>

#include "platform/Camera.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/backends/RenderDevice.h"

namespace salon::app {

namespace {

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

void ScriptRunner::RunFrame() {
    runtime::Frame(_dt);
}

// Projects a world point at z = 0; *sx and *sy are left alone when there is no camera.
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

// A tap is two frames at the same point, one with the press and one with the release, and leaves
// the pointer up. The result is always true, so Execute can return it directly.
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

bool ScriptRunner::Execute(const ScriptCommand& c, std::string* why) {
    InputFrame in;
    in.pointerHeld = _held;
    in.pointerScreen = {_sx, _sy};

    switch (c.op) {
        case ScriptOp::None:
            break;
        case ScriptOp::Frames:
            // A count of 0 runs nothing. A fatal error ends the loop early, but Execute still
            // returns true and leaves the report to Run.
            for (int64_t i = 0; i < c.count && runtime::FatalError().empty(); ++i) {
                runtime::SetInput(in);
                RunFrame();
            }
            break;
        case ScriptOp::Wait:
        case ScriptOp::WaitReal: {
            bool real = c.op == ScriptOp::WaitReal;
            double start = real ? runtime::RealTime() : runtime::GameTime();
            // Game time that stands still for a minute of real time (time scale 0 and nothing
            // setting it back) would make the wait endless.
            double lastGame = runtime::GameTime(), stillSince = runtime::RealTime();
            // The 1e-6 makes up for rounding in the summed frame times: at 0.2999999 of 0.3
            // seconds the loop ends instead of running one more frame. A wait of 0 runs no frame.
            while ((real ? runtime::RealTime() : runtime::GameTime()) - start + 1e-6 < c.seconds &&
                   runtime::FatalError().empty()) {
                runtime::SetInput(in);
                RunFrame();
                if (runtime::GameTime() != lastGame) {
                    lastGame = runtime::GameTime();
                    stillSince = runtime::RealTime();
                } else if (!real && runtime::RealTime() - stillSince > 60) {
                    return (*why = "wait: game time stands still (time scale 0?)", false);
                }
            }
            break;
        }
        case ScriptOp::Down:
        case ScriptOp::Hold:
        case ScriptOp::Tap: {
            float sx, sy;
            if (!WorldToScreen(c.x1, c.y1, &sx, &sy, why)) return false;
            if (c.op == ScriptOp::Tap) return TapScreen(sx, sy);
            in.pointerScreen = {sx, sy};
            _sx = sx;
            _sy = sy;
            in.pointerHeld = true;
            // `down` begins a press, which lasts one frame; `hold` keeps the pointer down without
            // a new press.
            in.pointerPressed = c.op == ScriptOp::Down;
            int64_t n = c.op == ScriptOp::Down ? 1 : c.count;
            for (int64_t i = 0; i < n && runtime::FatalError().empty(); ++i) {
                runtime::SetInput(in);
                RunFrame();
                in.pointerPressed = false;
            }
            _held = true;
            break;
        }
        case ScriptOp::Drag:
            for (int64_t i = 1; i <= c.count && runtime::FatalError().empty(); ++i) {
                // t starts above 0 and ends at exactly 1: a drag from x 0 to 10 in 4 frames visits
                // 2.5, 5, 7.5 and 10. Each point is projected anew, since the camera may move
                // between frames.
                float t = static_cast<float>(i) / static_cast<float>(c.count);
                float sx, sy;
                if (!WorldToScreen(c.x1 + (c.x2 - c.x1) * t, c.y1 + (c.y2 - c.y1) * t, &sx, &sy,
                                   why))
                    return false;
                in.pointerHeld = true;
                // A drag after `down` continues that press; otherwise its first frame begins one.
                // _held must still have its old value here, so it is set after the frame.
                in.pointerPressed = !_held && i == 1;
                in.pointerScreen = {sx, sy};
                _sx = sx;
                _sy = sy;
                runtime::SetInput(in);
                RunFrame();
                _held = true;
            }
            break;
        case ScriptOp::Up:
            in.pointerHeld = false;
            // No release is sent when the pointer was already up, though the frame still runs.
            in.pointerReleased = _held;
            runtime::SetInput(in);
            RunFrame();
            _held = false;
            break;
        case ScriptOp::Press:
        case ScriptOp::Click: {
            Vector2 screen;
            if (!runtime::ScreenPointForButton(c.op == ScriptOp::Press, c.name, &screen, why))
                return false;
            return TapScreen(screen.x, screen.y);
        }
        case ScriptOp::Invoke: {
            // Splits at the first dot: "A.B.C" gives "A" and "B.C".
            size_t dot = c.name.find('.');
            if (!runtime::Invoke(std::string_view(c.name).substr(0, dot),
                                 std::string_view(c.name).substr(dot + 1), c.text, why))
                return false;
            break;
        }
        case ScriptOp::Host:
            runtime::DeliverHostMessage("ClientIdeObject", c.name, c.text);
            break;
        case ScriptOp::Key: {
            Key k;
            if (!runtime::KeyFromName(c.name, &k))
                return (*why = "key: unknown key " + VisibleText(c.name), false);
            // The input frame is local to this call, so the key is not carried into later
            // commands.
            in.keys[static_cast<int>(k)] = true;
            runtime::SetInput(in);
            RunFrame();
            break;
        }
        case ScriptOp::TimeScale:
            runtime::SetTimeScale(c.scale);
            break;
        case ScriptOp::Screenshot:
            if (!runtime::Screenshot(c.name, why)) return false;
            break;
        case ScriptOp::State:
            if (!WriteFile(c.name, runtime::DumpState()))
                return (*why = "state: cannot write " + c.name, false);
            break;
        case ScriptOp::Quit:
            _quit = true;
            break;
    }
    return true;
}

ScriptResult ScriptRunner::Run(std::istream& in, const std::string& label) {
    ScriptResult r;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number matches the one an editor shows.
        ++number;
        // A byte-order mark some editors write at the start of a file is no part of the line.
        if (number == 1 && line.starts_with(kUtf8ByteOrderMark))
            line.erase(0, kUtf8ByteOrderMark.size());
        ScriptCommand command;
        std::string why;
        if (!ParseScriptLine(line, &command, &why) || !Execute(command, &why)) {
            r.ok = false;
            r.error = label + ":" + std::to_string(number) + ": " + why;
            return r;
        }
        // Execute can return true although a frame hit a fatal error, so this is checked after
        // each command. The runtime's text is passed on without label or line number.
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
