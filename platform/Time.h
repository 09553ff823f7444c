// Frame time. Game time is scaled by the time scale; real time is not. With --headless both
// advance by the fixed frame time per frame, so runs are deterministic.
#pragma once

#include <cstdint>

namespace salon {

namespace time {
// Seconds of game time since the previous frame (frame time x time scale).
float DeltaTime();
// Seconds of real time since the previous frame.
float UnscaledDeltaTime();
float TimeScale();
void SetTimeScale(float scale);
// Game seconds since the run started.
double GameTime();
// Real seconds since the run started.
double RealTime();
uint64_t FrameCount();
// The fixed physics step, in game seconds.
constexpr float kFixedStep = 0.02f;
}  // namespace time

}  // namespace salon
