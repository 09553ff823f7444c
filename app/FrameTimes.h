// The summary of --frame-times: how long the game's own work took per frame (starts, presses,
// updates, physics steps, sequences; not the drawing), written when a run ends, so that the
// desktop and the web build can be compared on the same QA script; and how long whole frames
// took, where a hitch of drawing or loading shows.
#pragma once

#include <string>

namespace salon::app {

// Writes {"frames", "meanMs", "p50Ms", "p95Ms", "maxMs"} of runtime::FrameWorkTimes() and, under
// "wholeFrames", the same of the whole frames (drawing and loading included) with the first
// frame's time, the slowest after it and the count over 16 ms, to `path`; false with a reason
// when the file cannot be written.
bool WriteFrameTimes(const std::string& path, std::string* error);

}  // namespace salon::app
