/*
 * Passes trace events and failure reports to the current World; when there is none, events are
 * dropped but failures still go to the log.
 */
#include "platform/Trace.h"

#include <string>

#include "platform/Log.h"
#include "platform/runtime/Internal.h"
#include "platform/runtime/World.h"

namespace salon {

namespace trace {
bool Enabled() {
    World* w = World::TryGet();
    return w && w->traceWriter;
}
void Event(const char* kind, std::initializer_list<TraceField> fields) {
    World* w = World::TryGet();
    // Both a World and its open trace writer are needed before anything is written.
    if (!w || !w->traceWriter) return;
    WriteTraceEvent(*w, kind, fields);
}
}  // namespace trace

void ReportFailure(std::string_view where, std::string_view what) {
    if (World* w = World::TryGet())
        w->ReportFailure(where, what);
    else
        Log("failure in " + std::string(where) + ": " + std::string(what));
}

}  // namespace salon
