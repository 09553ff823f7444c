/*
 * Gives callers the clock values of the current World as plain functions; only the time scale can
 * be changed from here.
 */
#include "platform/Time.h"

#include "platform/runtime/World.h"

namespace salon {

namespace time {
float DeltaTime() {
    return World::Get().deltaTime;
}
float UnscaledDeltaTime() {
    return World::Get().unscaledDeltaTime;
}
float TimeScale() {
    return World::Get().timeScale;
}
void SetTimeScale(float scale) {
    // Negative scales are stored as 0, so -0.5 becomes 0.
    World::Get().timeScale = scale < 0 ? 0 : scale;
}
double GameTime() {
    return World::Get().gameTime;
}
double RealTime() {
    return World::Get().realTime;
}
uint64_t FrameCount() {
    return World::Get().frameCount;
}
}  // namespace time

}  // namespace salon
