/*
 * Keeps one process-wide flag, false until the setter overwrites it, for the getter.
 */
#include "platform/Device.h"

namespace salon::device {

namespace {
bool g_developerOverlays = false;
}

bool DeveloperOverlays() {
    return g_developerOverlays;
}
void SetDeveloperOverlays(bool on) {
    g_developerOverlays = on;
}

}  // namespace salon::device
