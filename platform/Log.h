// The debug log: plain lines without levels. Where the lines go (standard error, a --log file,
// the trace) is decided by the application.
#pragma once

#include <string_view>

namespace salon {

void Log(std::string_view line);

// One sink receives every line; the runtime installs one that writes to standard error until the
// application replaces it. Not thread-safe: log from the main thread.
using LogSink = void (*)(void* context, std::string_view line);
void SetLogSink(LogSink sink, void* context);

}  // namespace salon
