// What the game may know of the device: its system language and the key-value preference store.
#pragma once

#include <cstdint>

namespace salon {

enum class SystemLanguage : int32_t { English, Chinese, ChineseSimplified, ChineseTraditional, Japanese, Other };

namespace device {
SystemLanguage Language();
// The preference store (file-backed on desktop). The game only ever clears it.
void DeleteAllPreferences();
}  // namespace device

}  // namespace salon
