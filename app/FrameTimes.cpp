#include "app/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <vector>

#include "platform/Runtime.h"

namespace salon::app {

bool WriteFrameTimes(const std::string& path, std::string* error) {
    std::vector<float> ms = runtime::FrameWorkTimes();
    std::sort(ms.begin(), ms.end());
    auto at = [&](double q) {
        return ms.empty() ? 0.0 : static_cast<double>(ms[static_cast<size_t>(q * (ms.size() - 1))]);
    };
    const double mean =
        ms.empty() ? 0.0
                   : std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    char text[256];
    std::snprintf(text, sizeof text,
                  "{\"frames\": %zu, \"meanMs\": %.4f, \"p50Ms\": %.4f, \"p95Ms\": %.4f, "
                  "\"maxMs\": %.4f}\n",
                  ms.size(), mean, at(0.5), at(0.95), ms.empty() ? 0.0 : ms.back());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        *error = "option --frame-times: cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace salon::app
