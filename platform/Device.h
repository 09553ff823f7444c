// What the game may know of the device: its system language and the key-value preference store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace salon {

enum class SystemLanguage : int32_t {
    English,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Other
};

namespace device {
SystemLanguage Language();
// The preference store (file-backed on desktop). The game only ever clears it.
void DeleteAllPreferences();
// Developer overlays (frame time, developer buttons): off unless the run asked for them.
bool DeveloperOverlays();
void SetDeveloperOverlays(bool on);
// Single entries, for completeness: the game itself stores nothing.
bool HasPreference(std::string_view key);
std::string GetPreference(std::string_view key, std::string_view fallback = {});
void SetPreference(std::string_view key, std::string_view value);
}  // namespace device

}  // namespace salon
