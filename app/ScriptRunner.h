// Runs a QA script (one command a line) against the runtime. See docs/automation.md.
#pragma once

#include <istream>
#include <string>

#include "app/ScriptLine.h"

namespace salon::app {

struct ScriptResult {
    bool ok = true;
    bool quit = false;
    std::string error;  // "script:LINE: why"
};

class ScriptRunner {
public:
    explicit ScriptRunner(float frameTime) : _dt(frameTime) {}
    // Runs every line; stops at the first malformed line, a fatal runtime error or `quit`.
    ScriptResult Run(std::istream& in, const std::string& label);

private:
    bool Execute(const ScriptCommand& command, std::string* why);
    void RunFrame();
    bool WorldToScreen(float x, float y, float* sx, float* sy, std::string* why);
    bool TapScreen(float sx, float sy);

    float _dt;
    bool _held = false;
    float _sx = 0, _sy = 0;
    bool _quit = false;
};

}  // namespace salon::app
