/*
 * Turns the command line into an Options value. ParseOptions walks the arguments once from left to
 * right, storing each option as it is read and stopping at the first bad one with a reason that
 * names it. Numbers go through small helpers that accept a text only if all of it is a number.
 * File names are stored as given and not opened here, and the one rule that ties two options
 * together is checked after the walk.
 */
#include "app/Options.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace salon::app {

// The defaults and allowed values told here are written a second time, in the Options initialisers
// and in the checks of ParseOptions; change them together. The text is a string literal, so the
// caller must not free it.
const char* UsageText() {
    return "usage: salon [options]\n"
           "  --headless                    no window and no audio device; fixed frame time --dt\n"
           "  --scene NAME                  first scene to load (default: the splash)\n"
           "  --script FILE                 run the QA script FILE ('-' reads standard input), "
           "then exit 0\n"
           "  --frames N                    with no script: run N frames, then exit 0\n"
           "  --dt SECONDS                  fixed frame time in headless mode (default 1/60)\n"
           "  --seed N                      seed of every random pick\n"
           "  --size WxH                    screen size in pixels (default 1920x1080)\n"
           "  --language en|zh              the device language as the game sees it\n"
           "  --trace FILE                  JSON-lines trace of what the game does\n"
           "  --host-log FILE               one line per call into the host: COMMAND<TAB>ARGUMENT\n"
           "  --log FILE                    debug log lines (default: standard error)\n"
           "  --host auto|manual            the desktop host answers by itself, or only script "
           "lines do\n"
           "  --host-missing LIST           comma-separated host commands the host lacks\n"
           "  --channel-json FILE           channel information the auto host answers with\n"
           "  --camera none|test-pattern|device\n"
           "                                the device camera image source\n"
           "  --camera-permission granted|denied|ask-grant|ask-deny\n"
           "                                camera permission (ask-*: decided one frame after the "
           "request)\n"
           "  --dev-overlays                show the developer button panel and the frame-time "
           "label\n"
           "  --frame-times FILE            at the end, the game's own work time per frame (not "
           "the drawing)\n"
           "                                as JSON: frames, meanMs, p50Ms, p95Ms, maxMs\n"
           "  --draw-frames                 headless: draw every frame as a window does, pages "
           "decoded\n"
           "                                in the background (to time drawing and loading)\n"
           "  --help                        this text\n";
}

namespace {
bool ParseInt(const std::string& s, int64_t* out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    // The end pointer must reach the end of the text, or "12x" would pass as 12. An empty text and
    // a number too big for 64 bits fail through the error code.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// For an unsigned type from_chars takes no minus sign, so "-1" is refused and does not wrap to a
// huge number.
bool ParseUInt(const std::string& s, uint64_t* out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), *out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool ParseFloat(const std::string& s, float* out) {
    char* end = nullptr;
    *out = std::strtof(s.c_str(), &end);
    // Empty text needs its own test: strtof stops where it started, which for an empty string is
    // also the end.
    return !s.empty() && end == s.c_str() + s.size();
}
}  // namespace

// Values are stored as they are read, so after a failure the options before the bad one stay set
// in *o. A repeated option overwrites its earlier value, except --host-missing, which adds to the
// list.
bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument whatever it looks like, which is how "-" gets through as a
        // script name. It captures i by reference and moves it on, so the loop does not read the
        // value as an option.
        auto value = [&](std::string* v) {
            if (i + 1 >= argc) {
                *error = "option " + a + " needs a value";
                return false;
            }
            *v = argv[++i];
            return true;
        };
        // Runs after the value has been stored, so a refused word is left in its field; the false
        // result tells the caller not to use it.
        auto oneOf = [&](const std::string& v, std::initializer_list<const char*> allowed) {
            for (const char* x : allowed)
                if (v == x) return true;
            *error = "option " + a + ": \"" + v + "\" is not one of the allowed values";
            return false;
        };
        std::string v;
        // Plain switches take no value. Parsing goes on after --help, so a bad option later in the
        // line still fails the whole parse.
        if (a == "--headless")
            o->headless = true;
        else if (a == "--help" || a == "-h")
            o->help = true;
        else if (a == "--dev-overlays")
            o->devOverlays = true;
        else if (a == "--draw-frames")
            o->drawFrames = true;
        else if (a == "--scene") {
            if (!value(&o->scene)) return false;
        } else if (a == "--script") {
            if (!value(&o->script)) return false;
        } else if (a == "--frames") {
            int64_t n;
            if (!value(&v)) return false;
            // ParseInt is tested first because n has no value when it fails. Zero frames is
            // allowed.
            if (!ParseInt(v, &n) || n < 0) {
                *error = "option --frames: \"" + v + "\" is not a frame count";
                return false;
            }
            o->frames = n;
        } else if (a == "--dt") {
            if (!value(&v)) return false;
            // Written as !(dt > 0) because strtof also reads "nan", and every comparison with a
            // NaN is false; dt <= 0 would let it pass.
            if (!ParseFloat(v, &o->dt) || !(o->dt > 0) || o->dt > 1) {
                *error = "option --dt: \"" + v + "\" is not a frame time in seconds (0 < dt <= 1)";
                return false;
            }
        } else if (a == "--seed") {
            uint64_t n;
            if (!value(&v)) return false;
            if (!ParseUInt(v, &n)) {
                *error = "option --seed: \"" + v + "\" is not a whole number";
                return false;
            }
            o->seed = n;
        } else if (a == "--size") {
            if (!value(&v)) return false;
            size_t x = v.find('x');
            int64_t w, h;
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails
            // because "720x2" is not a number. The limits are tested on the 64-bit values, so the
            // casts to int below cannot overflow.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), &w) ||
                !ParseInt(v.substr(x + 1), &h) || w < 16 || h < 16 || w > 16384 || h > 16384) {
                *error = "option --size: \"" + v + "\" is not WIDTHxHEIGHT in pixels";
                return false;
            }
            o->width = static_cast<int>(w);
            o->height = static_cast<int>(h);
        } else if (a == "--language") {
            // The || keeps the word from being checked when the value is missing, so the "needs a
            // value" message is not replaced.
            if (!value(&o->language) || !oneOf(o->language, {"en", "zh"})) return false;
        } else if (a == "--trace") {
            if (!value(&o->traceFile)) return false;
        } else if (a == "--host-log") {
            if (!value(&o->hostLogFile)) return false;
        } else if (a == "--log") {
            if (!value(&o->logFile)) return false;
        } else if (a == "--host") {
            if (!value(&o->host) || !oneOf(o->host, {"auto", "manual"})) return false;
        } else if (a == "--host-missing") {
            if (!value(&v)) return false;
            size_t p = 0;
            // For "a,,b" the steps give "a", an empty name that is dropped, and "b". With p equal
            // to the length, after a trailing comma or for an empty list, substr still works and
            // returns an empty name.
            while (p <= v.size()) {
                size_t c = v.find(',', p);
                std::string name = v.substr(p, c == std::string::npos ? std::string::npos : c - p);
                if (!name.empty()) o->hostMissing.push_back(name);
                if (c == std::string::npos) break;
                p = c + 1;
            }
        } else if (a == "--frame-times") {
            if (!value(&o->frameTimesFile)) return false;
        } else if (a == "--channel-json") {
            if (!value(&o->channelJson)) return false;
        } else if (a == "--camera") {
            if (!value(&o->camera) || !oneOf(o->camera, {"none", "test-pattern", "device"}))
                return false;
        } else if (a == "--camera-permission") {
            if (!value(&o->cameraPermission) ||
                !oneOf(o->cameraPermission, {"granted", "denied", "ask-grant", "ask-deny"}))
                return false;
        } else {
            *error = "unknown option " + a + " (see --help)";
            return false;
        }
    }
    // Tested only after all arguments are read, so --draw-frames may stand before --headless.
    if (o->drawFrames && !o->headless) {
        *error = "option --draw-frames: only with --headless (a window draws every frame)";
        return false;
    }
    return true;
}

}  // namespace salon::app
