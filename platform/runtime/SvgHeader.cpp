/*
 * Checks SVG text by plain scanning, with no document tree, and takes the size and pivot from the
 * root tag. ReadSvgHeader runs the whole-text checks first and parses the root attributes after
 * them; the first failure stores its reason and stops. Attribute and Tokens return views into the
 * caller's text, so that text must outlive them. SpriteTextureSize is independent of the parsing
 * and turns a size in world units into a bounded pixel size.
 */
#include "platform/runtime/SvgHeader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "platform/Numbers.h"

namespace salon {

namespace {

// The value of attribute `key` in the root element's text `head`, or false.
bool Attribute(std::string_view head, std::string_view key, std::string_view* out) {
    for (size_t at = head.find(key); at != std::string_view::npos; at = head.find(key, at + 1)) {
        // The name must follow white space, or the tail of a longer name would match: in
        // `stroke-width="2" width="300"` the first hit comes after a '-' and is passed over, and
        // the second gives 300.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(head[at - 1]))) continue;
        size_t p = at + key.size();
        while (p < head.size() && std::isspace(static_cast<unsigned char>(head[p]))) ++p;
        if (p >= head.size() || head[p] != '=') continue;
        ++p;
        while (p < head.size() && std::isspace(static_cast<unsigned char>(head[p]))) ++p;
        // Only double quotes are accepted; a value in single quotes counts as not found.
        if (p >= head.size() || head[p] != '"') continue;
        size_t end = head.find('"', p + 1);
        // With no quote left in the head, a later match could not have a complete value either, so
        // the search ends.
        if (end == std::string_view::npos) return false;
        *out = head.substr(p + 1, end - p - 1);
        return true;
    }
    return false;
}

// Splits at any run of separators and never yields an empty token: " 0.5  0 " gives "0.5" and "0",
// and a blank string gives nothing.
std::vector<std::string_view> Tokens(std::string_view s, std::string_view separators) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        i = s.find_first_not_of(separators, i);
        if (i == std::string_view::npos) break;
        size_t end = s.find_first_of(separators, i);
        if (end == std::string_view::npos) end = s.size();
        out.push_back(s.substr(i, end - i));
        i = end;
    }
    return out;
}

// One period of every stroke-dasharray in the text (attribute or style property) must be at
// least kMinDashPattern long: the SVG reader cuts a stroke into one piece per dash, so a tiny
// pattern turns one line into hundreds of millions of pieces.
bool DashesBounded(std::string_view text, std::string* why) {
    constexpr std::string_view kKey = "stroke-dasharray";
    for (size_t at = text.find(kKey); at != std::string_view::npos;
         at = text.find(kKey, at + kKey.size())) {
        size_t p = text.find_first_not_of(" \t\r\n", at + kKey.size());
        // Without '=' or ':' after it, this is a mere mention of the name and not a setting, so
        // the search goes on.
        if (p == std::string_view::npos || (text[p] != '=' && text[p] != ':')) continue;
        p = text.find_first_not_of(" \t\r\n\"'", p + 1);
        if (p == std::string_view::npos) break;
        // The value ends at the closing quote of an attribute or at the ';' or '}' of a style
        // rule. If none follows, it runs to the end of the text.
        size_t end = text.find_first_of("\"';}<>", p);
        std::string_view value = text.substr(p, end == std::string_view::npos ? end : end - p);
        double total = 0;
        for (std::string_view t : Tokens(value, " \t\r\n,")) {
            if (t == "none" || t == "inherit") continue;
            // Units are dropped and not converted: "4px" and "4%" both count as 4.
            while (!t.empty() &&
                   (std::isalpha(static_cast<unsigned char>(t.back())) || t.back() == '%'))
                t.remove_suffix(1);
            double d;
            if (!TryParseDecimalEnUS(t, &d) || !std::isfinite(d) || d < 0) {
                *why = "stroke-dasharray \"" + std::string(value) + "\" holds a bad length";
                return false;
            }
            total += d;
        }
        // "0.2 0.3" adds up to 0.5 and is refused, while "0.5 0.5" reaches 1 and passes. A total
        // of 0 comes from "none" or all-zero lists, which SVG draws as a solid line, so it is let
        // through.
        if (total > 0 && total < SvgLimits::kMinDashPattern) {
            *why = "stroke-dasharray \"" + std::string(value) + "\" repeats every " +
                   std::to_string(total) + " units; make it at least 1";
            return false;
        }
    }
    return true;
}

}  // namespace

bool ReadSvgHeader(std::string_view text, SvgHeader* out, std::string* why) {
    // Checked first, since the steps below scan the whole text, some of them several times.
    if (text.size() > SvgLimits::kMaxBytes) {
        *why = "is larger than " + std::to_string(SvgLimits::kMaxBytes >> 20) + " MB";
        return false;
    }
    size_t open = text.find("<svg");
    size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (open == std::string_view::npos || close == std::string_view::npos) {
        *why = "is not an SVG file (no <svg> element)";
        return false;
    }
    // The SVG reader is lenient: a cut-short or binary file still rasterises to something.
    bool selfClosed = text[close - 1] == '/';
    // White space after the closing tag is allowed. The test for last >= 5 keeps last - 5 from
    // wrapping around, as size_t is unsigned.
    size_t last = text.find_last_not_of(" \t\r\n");
    bool closed = selfClosed || (last != std::string_view::npos && last >= 5 &&
                                 text.compare(last - 5, 6, "</svg>") == 0);
    // The unsigned cast keeps the bytes of UTF-8 text, 0x80 and up, from looking like negative
    // control codes.
    bool binary = std::any_of(text.begin(), text.end(), [](char ch) {
        auto u = static_cast<unsigned char>(ch);
        return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
    });
    if (binary || !closed) {
        *why = std::string("is broken (") +
               (binary ? "control bytes in the text" : "it does not end with </svg>") + ")";
        return false;
    }
    // Counts opening tags only: `<g><path/></g>` makes 2, because "</", "<!" and "<?" have no
    // letter after the '<'.
    size_t elements = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        elements += text[i] == '<' && std::isalpha(static_cast<unsigned char>(text[i + 1]));
    if (elements > SvgLimits::kMaxElements) {
        *why = "has " + std::to_string(elements) + " elements; at most " +
               std::to_string(SvgLimits::kMaxElements) + " rasterise in good time";
        return false;
    }
    if (!DashesBounded(text, why)) return false;

    std::string_view head = text.substr(open, close - open);
    std::string_view w, h;
    double wv = 0, hv = 0;
    // Writing !(wv > 0) instead of wv <= 0 also refuses NaN, which fails every comparison. An
    // infinite size gets past here and is caught by the upper limit below.
    if (!Attribute(head, "width", &w) || !Attribute(head, "height", &h) ||
        !TryParseDecimalEnUS(w, &wv) || !TryParseDecimalEnUS(h, &hv) || !(wv > 0) || !(hv > 0)) {
        *why = "needs plain numeric width and height on its <svg> element (100 px a world unit)";
        return false;
    }
    if (wv > SvgLimits::kMaxSidePixels || hv > SvgLimits::kMaxSidePixels) {
        *why = "is " + std::string(w) + " x " + std::string(h) + " px; sprites are at most " +
               std::to_string(static_cast<int>(SvgLimits::kMaxSidePixels)) + " px a side";
        return false;
    }
    out->sizePixels = {static_cast<float>(wv), static_cast<float>(hv)};
    // Centre pivot unless data-pivot says otherwise, whatever the caller's struct held before.
    out->pivot = {0.5f, 0.5f};
    std::string_view pivot;
    if (Attribute(head, "data-pivot", &pivot)) {
        std::vector<std::string_view> t = Tokens(pivot, " \t\r\n");
        float p[2];
        bool ok = t.size() == 2;
        // Stops at the first bad number, so p is used only when both entries were parsed and lie
        // in range, limits included.
        for (size_t i = 0; ok && i < 2; ++i)
            ok = TryParseDecimalEnUS(t[i], &p[i]) && p[i] >= SvgLimits::kPivotLow &&
                 p[i] <= SvgLimits::kPivotHigh;
        if (!ok) {
            *why = "data-pivot \"" + std::string(pivot) +
                   "\" must be two fractions from -1 to 2, e.g. \"0.5 0\"";
            return false;
        }
        out->pivot = {p[0], p[1]};
    }
    return true;
}

// For example, 2 x 1 units at 100 pixels a unit give 300 x 150. At 40 x 20 units the need is 6000
// x 3000, so both sides are multiplied by 4096 / 6000 and come to about 4096 x 2048.
void SpriteTextureSize(Vector2 sizeUnits, float pixelsPerUnit, int* width, int* height) {
    // In float, as the sizes always were, so that every shipped sprite keeps its texture size.
    float w = sizeUnits.x * pixelsPerUnit * 1.5f, h = sizeUnits.y * pixelsPerUnit * 1.5f;
    const float cap = static_cast<float>(SvgLimits::kMaxTexturePixels);
    if (!(w <= cap && h <= cap)) {
        float k = std::isfinite(w) && std::isfinite(h) ? cap / std::max(w, h) : 0;
        // The product can round to just above the cap, so it is clamped once more.
        w = std::min(w * k, cap);
        h = std::min(h * k, cap);
    }
    *width = std::max(8, static_cast<int>(w));
    *height = std::max(8, static_cast<int>(h));
}

}  // namespace salon
