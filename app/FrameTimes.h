// The summary of --frame-times: how long the game's own work took per frame (starts, presses,
// updates, physics steps, sequences; not the drawing), written when a run ends, so that the
// desktop and the web build can be compared on the same QA script.
#pragma once

#include <string>

namespace salon::app {

// Writes {"frames", "meanMs", "p50Ms", "p95Ms", "maxMs"} of runtime::FrameWorkTimes() to
// `path`; false with a reason when the file cannot be written.
bool WriteFrameTimes(const std::string& path, std::string* error);

}  // namespace salon::app
