// The command line of the `salon` executable (see docs/automation.md and `salon --help`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace salon::app {

struct Options {
    bool headless = false;
    std::string scene;  // empty: the splash scene
    std::string script;
    std::optional<int64_t> frames;
    float dt = 1.0f / 60.0f;
    std::optional<uint64_t> seed;
    int width = 1920, height = 1080;
    std::string language;  // "", "en" or "zh"
    std::string traceFile, hostLogFile, logFile;
    std::string host;  // "", "auto" or "manual"
    std::vector<std::string> hostMissing;
    std::string channelJson;
    std::string camera;            // "", "none", "test-pattern", "device"
    std::string cameraPermission;  // granted | denied | ask-grant | ask-deny
    std::string frameTimesFile;    // --frame-times
    bool devOverlays = false;
    bool drawFrames = false;  // --draw-frames (headless only)
    bool help = false;
};

// Parses argv; on a bad option returns false with a one-line reason naming it.
bool ParseOptions(int argc, char** argv, Options* out, std::string* error);
const char* UsageText();

}  // namespace salon::app
