/*
 * Turns one line of script text into a checked ScriptCommand, or into a reason why it cannot be
 * one. ParseScriptLine splits the line into Words, looks the first one up in kCommands, then
 * switches on the op to check the argument count and convert numbers with Number and Count.
 * Arguments that may hold spaces are cut from the line itself, using the end offset of a Word. No
 * state is kept between calls, and VisibleText quotes script text in messages.
 */
#include "app/ScriptLine.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Numbers.h"

namespace salon::app {

namespace {

// Word separators of a script line. A line holding only these is blank: a file converted twice
// ends its lines in CR CR LF, and some editors leave form feeds between sections.
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Takes an unsigned char because a plain char can be negative: byte 0xC3 would then be less than
// 0x20, and UTF-8 text would count as control characters.
bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

// Code points that show nothing (or look like a space) in an editor.
bool IsInvisible(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0xA0) || cp == 0xAD || cp == 0x34F || cp == 0x61C || cp == 0x115F ||
           cp == 0x1160 || cp == 0x17B4 || cp == 0x17B5 || cp == 0x180E ||
           (cp >= 0x2000 && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202F) ||
           (cp >= 0x205F && cp <= 0x206F) || cp == 0x3000 || cp == 0x3164 ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 ||
           (cp >= 0xFFF0 && cp <= 0xFFF8) || (cp >= 0xE0000 && cp <= 0xE007F);
}

// Length of the well-formed UTF-8 sequence at text[i] and its code point, or 0.
size_t Utf8At(std::string_view text, size_t i, uint32_t* cp) {
    auto b = static_cast<unsigned char>(text[i]);
    size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
    // The length test must come before the loop, which reads up to text[i + n - 1]; a sequence cut
    // off by the end of the text gives 0.
    if (n == 0 || i + n > text.size()) return 0;
    // The mask keeps the payload bits of the lead byte, and each continuation byte adds six more.
    // For C3 A9, n is 2: 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
    uint32_t v = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        v = (v << 6) | (c & 0x3F);
    }
    // Smallest code point that needs n bytes, indexed by n. A spelling longer than needed is
    // refused: E0 80 80 decodes to 0, which is below 0x800. Surrogates are refused too.
    static constexpr uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (v < kLeast[n] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
    *cp = v;
    return n;
}

struct Word {
    std::string_view text;
    size_t end;  // offset just past the word in the line
};

std::vector<Word> Words(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSeparator(line[i])) ++i;
        size_t start = i;
        while (i < line.size() && !IsSeparator(line[i])) ++i;
        // After trailing separators the scan ends with i equal to start, and no empty word is
        // stored. "tap 1 2" gives words with ends 3, 5 and 7.
        if (i > start) words.push_back({line.substr(start, i - start), i});
    }
    return words;
}

std::string_view TrimSeparators(std::string_view s) {
    while (!s.empty() && IsSeparator(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSeparator(s.back())) s.remove_suffix(1);
    return s;
}

// Script numbers are plain decimals (digits, sign, point, exponent) within the range of a float.
bool Number(std::string_view s, float* out) {
    float f;
    // The character test shuts out forms such as "inf", "nan" and hex before the parser sees them,
    // whatever it would accept. *out is written only on success.
    if (s.empty() || s.find_first_not_of("+-.0123456789eE") != std::string_view::npos) return false;
    if (!TryParseDecimalEnUS(s, &f) || !std::isfinite(f)) return false;
    *out = f;
    return true;
}

// Accepts 0 up to the largest int32_t, although the result is stored in 64 bits. A command that
// needs at least 1 tests that itself, as drag does.
bool Count(std::string_view s, int64_t* out) {
    int32_t v;
    if (!TryParseIntStrict(s, &v) || v < 0) return false;
    *out = v;
    return true;
}

struct CommandName {
    const char* word;
    ScriptOp op;
};

// Words match whole and with their case, so "wait" does not catch "wait-real". A new command needs
// a row here, a case in ParseScriptLine and one in ScriptRunner::Execute. None has no row, which
// lets it stand for an unknown word.
constexpr CommandName kCommands[] = {
    {"frames", ScriptOp::Frames},
    {"wait", ScriptOp::Wait},
    {"wait-real", ScriptOp::WaitReal},
    {"down", ScriptOp::Down},
    {"hold", ScriptOp::Hold},
    {"drag", ScriptOp::Drag},
    {"up", ScriptOp::Up},
    {"tap", ScriptOp::Tap},
    {"press", ScriptOp::Press},
    {"click", ScriptOp::Click},
    {"invoke", ScriptOp::Invoke},
    {"host", ScriptOp::Host},
    {"key", ScriptOp::Key},
    {"timescale", ScriptOp::TimeScale},
    {"screenshot", ScriptOp::Screenshot},
    {"state", ScriptOp::State},
    {"quit", ScriptOp::Quit},
};

}  // namespace

std::string VisibleText(std::string_view text) {
    std::string out = "\"";
    char buf[16];
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            out += "\\t";
            ++i;
        } else if (IsControl(c)) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            ++i;
        } else if (c < 0x80) {
            // Escaping the backslash keeps a typed backslash and t, shown as \\t, apart from a
            // real tab, shown as \t.
            if (c == '"' || c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else {
            uint32_t cp = 0;
            size_t n = Utf8At(text, i, &cp);
            if (n == 0) {
                // Only one byte is consumed, so decoding starts afresh at the next byte and
                // readable text after it still shows.
                std::snprintf(buf, sizeof buf, "\\x%02x", c);
                out += buf;
                ++i;
            } else {
                if (IsInvisible(cp)) {
                    std::snprintf(buf, sizeof buf, "<U+%04X>", static_cast<unsigned>(cp));
                    out += buf;
                } else {
                    out.append(text.substr(i, n));
                }
                i += n;
            }
        }
    }
    return out + "\"";
}

// On false, *out may be partly filled and must not be run.
bool ParseScriptLine(std::string_view line, ScriptCommand* out, std::string* why) {
    *out = ScriptCommand();
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<Word> w = Words(line);
    // Comment lines return before the control character test, so they may hold such characters. A
    // # counts only at the start of the first word; later it is part of an argument.
    if (w.empty() || w[0].text[0] == '#') return true;
    for (char c : line)
        if (IsControl(static_cast<unsigned char>(c)) && !IsSeparator(c)) {
            *why = "control character in the line " + VisibleText(line);
            return false;
        }

    const std::string cmd(w[0].text);
    out->op = ScriptOp::None;
    for (const CommandName& c : kCommands)
        if (cmd == c.word) out->op = c.op;
    if (out->op == ScriptOp::None) {
        *why = "unknown command " + VisibleText(cmd);
        return false;
    }
    const size_t args = w.size() - 1;
    auto argc = [&](size_t lo, size_t hi) {
        if (args < lo || args > hi) {
            *why = cmd + ": wrong number of arguments";
            return false;
        }
        return true;
    };
    auto fail = [&](const std::string& reason) {
        *why = reason;
        return false;
    };
    // The rest of the line after word i, for arguments that may hold spaces.
    auto rest = [&](size_t i) { return line.substr(w[i].end); };

    switch (out->op) {
        case ScriptOp::None:
        case ScriptOp::Quit:
            return true;
        case ScriptOp::Up:
            return argc(0, 0);
        case ScriptOp::Frames:
            if (!argc(1, 1)) return false;
            if (!Count(w[1].text, &out->count)) return fail("frames: N must be a whole number");
            return true;
        case ScriptOp::Wait:
        case ScriptOp::WaitReal: {
            if (!argc(1, 1)) return false;
            float f;
            if (!Number(w[1].text, &f) || f < 0)
                return fail(cmd + ": SECONDS must be a number of 0 or more");
            // Compared in double against the text's own value: "wait 0.3" at --dt 0.1 is 3
            // frames, although 0.3 as a float is a little more than three float frame times.
            TryParseDecimalEnUS(w[1].text, &out->seconds);
            return true;
        }
        case ScriptOp::Down:
        case ScriptOp::Tap:
        case ScriptOp::Hold:
            if (!argc(2, out->op == ScriptOp::Hold ? 3 : 2)) return false;
            if (!Number(w[1].text, &out->x1) || !Number(w[2].text, &out->y1))
                return fail(cmd + ": X and Y must be numbers");
            // args can be 3 only for hold, as argc has capped the others at 2. Without N, count
            // keeps its default of 1.
            if (args == 3 && !Count(w[3].text, &out->count))
                return fail("hold: N must be a whole number");
            return true;
        case ScriptOp::Drag:
            if (!argc(5, 5)) return false;
            if (!Number(w[1].text, &out->x1) || !Number(w[2].text, &out->y1) ||
                !Number(w[3].text, &out->x2) || !Number(w[4].text, &out->y2))
                return fail("drag: coordinates must be numbers");
            // ScriptRunner::Execute divides by this count, so 0 is refused here.
            if (!Count(w[5].text, &out->count) || out->count < 1)
                return fail("drag: N must be a frame count of 1 or more");
            return true;
        case ScriptOp::Press:
        case ScriptOp::Click:
            if (args < 1) return fail(cmd + ": NAME is missing");
            out->name = TrimSeparators(rest(0));
            return true;
        case ScriptOp::Invoke:
            if (args < 1) return fail("invoke: wrong number of arguments");
            // Execute splits the name at its first dot and relies on one being there.
            if (w[1].text.find('.') == std::string_view::npos)
                return fail("invoke: expected TYPE.OPERATION");
            out->name = w[1].text;
            out->text = TrimSeparators(rest(1));
            return true;
        case ScriptOp::Host: {
            if (args < 1) return fail("host: METHOD is missing");
            out->name = w[1].text;
            // TEXT is the rest of the line after the one separator that follows METHOD, kept as
            // it is (inner and trailing spaces included).
            std::string_view text = rest(1);
            // "host M  a " leaves "  a " after METHOD and stores " a ". With no TEXT the view is
            // empty and there is no separator to remove.
            if (!text.empty()) text.remove_prefix(1);
            out->text = text;
            return true;
        }
        case ScriptOp::Key:
        case ScriptOp::Screenshot:
        case ScriptOp::State:
            if (!argc(1, 1)) return false;
            out->name = w[1].text;
            return true;
        case ScriptOp::TimeScale:
            if (!argc(1, 1)) return false;
            if (!Number(w[1].text, &out->scale) || out->scale < 0)
                return fail("timescale: S must be a number of 0 or more");
            return true;
    }
    return true;
}

}  // namespace salon::app
