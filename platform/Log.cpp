/*
 * Passes each log line to the one current sink, standard error by default, and also to the trace
 * while that is enabled.
 */
#include "platform/Log.h"

#include <cstdio>

#include "platform/Trace.h"

namespace salon {

namespace {
void StderrSink(void*, std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
}
LogSink g_sink = &StderrSink;
void* g_sinkContext = nullptr;
}  // namespace

void Log(std::string_view line) {
    g_sink(g_sinkContext, line);
    if (trace::Enabled()) trace::Event("log", {{"text", line}});
}

void SetLogSink(LogSink sink, void* context) {
    // A null sink restores standard error and drops the given context.
    g_sink = sink ? sink : &StderrSink;
    g_sinkContext = sink ? context : nullptr;
}

}  // namespace salon
