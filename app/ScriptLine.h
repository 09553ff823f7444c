// One line of a QA script read into a command, without running anything: the words are split at
// ASCII white space (space, tab, CR, vertical tab, form feed), numbers and counts are checked, and
// every fault gets a reason that shows invisible characters. See docs/automation.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace salon::app {

enum class ScriptOp {
    None,  // a blank or comment line
    Frames,
    Wait,
    WaitReal,
    Down,
    Hold,
    Drag,
    Up,
    Tap,
    Press,
    Click,
    Invoke,
    Host,
    Key,
    TimeScale,
    Screenshot,
    State,
    Quit,
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::None;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // coordinates (down, hold, tap, drag)
    double seconds = 0;                    // wait, wait-real: the text's own value
    float scale = 1;                       // timescale
    int64_t count = 1;                     // frames, hold, drag
    std::string name;  // press/click NAME, key NAME, invoke TYPE.OPERATION, host METHOD, FILE
    std::string text;  // invoke ARG, host TEXT
};

// Reads one line (its line break already removed; trailing CRs are dropped here). Returns false
// with *why when the line is malformed; a blank or comment line gives ScriptOp::None.
bool ParseScriptLine(std::string_view line, ScriptCommand* out, std::string* why);

// `text` with control and invisible characters written out ("\t", "\x0c", "<U+FEFF>"), quoted,
// so that a message shows what the line really holds.
std::string VisibleText(std::string_view text);

// The UTF-8 byte-order mark that some editors put at the start of a file.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace salon::app
