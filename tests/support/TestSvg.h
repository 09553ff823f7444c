// Small sprite pictures for the drawing tests, sized in px (100 px are one world unit).
#pragma once

#include <string>

namespace salon::test {

// Quarters of a `px` square: red top-left, green top-right, blue bottom-left, yellow
// bottom-right, so that a drawing shows which way the picture ended up.
inline std::string QuartersSvg(int px) {
    const std::string s = std::to_string(px), h = std::to_string(px / 2);
    auto quarter = [&](const char* x, const char* y, const char* colour) {
        return std::string("<rect x=\"") + x + "\" y=\"" + y + "\" width=\"" + h + "\" height=\"" +
               h + "\" fill=\"" + colour + "\"/>";
    };
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s +
           "\" viewBox=\"0 0 " + s + " " + s + "\">" + quarter("0", "0", "#ff0000") +
           quarter(h.c_str(), "0", "#00ff00") + quarter("0", h.c_str(), "#0000ff") +
           quarter(h.c_str(), h.c_str(), "#ffff00") + "</svg>";
}

// One colour over w x h px; `pivot` ("px py", fractions from the lower-left) when given.
inline std::string SolidSvg(int w, int h, const std::string& colour, const char* pivot = nullptr) {
    const std::string ws = std::to_string(w), hs = std::to_string(h);
    const std::string p = pivot ? std::string(" data-pivot=\"") + pivot + "\"" : "";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + ws + "\" height=\"" + hs + "\"" +
           p + " viewBox=\"0 0 " + ws + " " + hs + "\"><rect width=\"" + ws + "\" height=\"" + hs +
           "\" fill=\"" + colour + "\"/></svg>";
}

}  // namespace salon::test
