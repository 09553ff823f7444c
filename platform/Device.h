// What the game may know of the device: its system language and the key-value preference store.
#pragma once

#include <cstdint>

namespace salon {

enum class SystemLanguage : int32_t { English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Other };

namespace device {
SystemLanguage Language();
// The preference store (file-backed on desktop). The game only ever clears it.
void DeleteAllPreferences();
// Developer overlays (frame time, developer buttons): off unless the run asked for them.
bool DeveloperOverlays();
void SetDeveloperOverlays(bool on);
}  // namespace device

}  // namespace salon
