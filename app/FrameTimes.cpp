/*
 * Boils the runtime's per-frame times down to one line of JSON. WriteFrameTimes summarises the
 * work times, the whole-frame times and the whole frames after the first, then writes them over
 * any earlier file at the path.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <vector>

#include "platform/Runtime.h"

namespace salon::app {

namespace {

struct Summary {
    double mean = 0, p50 = 0, p95 = 0, max = 0;
};

// Sorts its own copy, so the runtime's list keeps its frame order, which the first frame's time
// depends on.
Summary Summarise(std::vector<float> ms) {
    Summary s;
    // No frames gives all zeros, and keeps the unsigned size() - 1 below from wrapping round.
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        // The index is rounded down, with no interpolation: for 10 frames p50 takes 0.5 * 9 = 4.5,
        // the element at index 4.
        return static_cast<double>(ms[static_cast<size_t>(q * (ms.size() - 1))]);
    };
    s.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    s.p50 = at(0.5);
    s.p95 = at(0.95);
    s.max = ms.back();
    return s;
}

}  // namespace

bool WriteFrameTimes(const std::string& path, std::string* error) {
    const Summary work = Summarise(runtime::FrameWorkTimes());
    const std::vector<float>& whole = runtime::FrameWholeTimes();
    const Summary all = Summarise(whole);
    // The first frame draws the first screen and loads what it shows; the later ones are where
    // a hitch would show.
    const Summary later = whole.size() > 1
                              ? Summarise(std::vector<float>(whole.begin() + 1, whole.end()))
                              : Summary{};
    // Counts the first frame too; a frame of exactly 16 ms does not count.
    const auto over16 =
        std::count_if(whole.begin(), whole.end(), [](float ms) { return ms > 16.0f; });
    char text[512];
    std::snprintf(text, sizeof text,
                  "{\"frames\": %zu, \"meanMs\": %.4f, \"p50Ms\": %.4f, \"p95Ms\": %.4f, "
                  "\"maxMs\": %.4f, \"wholeFrames\": {\"meanMs\": %.4f, \"p50Ms\": %.4f, "
                  "\"p95Ms\": %.4f, \"maxMs\": %.4f, \"firstMs\": %.4f, \"maxAfterFirstMs\": %.4f, "
                  "\"over16Ms\": %td}}\n",
                  runtime::FrameWorkTimes().size(), work.mean, work.p50, work.p95, work.max,
                  all.mean, all.p50, all.p95, all.max,
                  whole.empty() ? 0.0 : static_cast<double>(whole.front()), later.max, over16);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream in a failed state, so this test catches it as well.
    if (!out) {
        *error = "option --frame-times: cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace salon::app
