// How the run sets up the device facility: the language override of --language, the locale
// mapping, and where preferences live (memory by default, so tests never touch the user's files).
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"

namespace salon {
class PreferenceStorage;
}  // namespace salon

namespace salon::device {

// The language a locale name stands for: "zh_CN", "zh-Hans", "zh_SG" give ChineseSimplified;
// "zh_TW", "zh_HK", "zh_MO", "zh-Hant" ChineseTraditional (a script wins over a region); plain
// "zh" Chinese; "ja…" Japanese; "en…", "C", "POSIX" and "" English; anything else Other.
SystemLanguage LanguageOfLocale(std::string_view locale);
// The locale a desktop program takes its interface language from, in the order such programs
// follow: the first entry of LANGUAGE (a colon-separated list), else LC_ALL, else LC_MESSAGES,
// else LANG; the first one set and not empty; "" when none is. `env` reads a variable (null when
// unset), std::getenv in the running game.
std::string DesktopInterfaceLocale(const char* (*env)(const char* name));
// The device's language: on the Linux desktop from DesktopInterfaceLocale, elsewhere (or when
// no variable is set) the first preferred locale the platform reports (SystemLocale.h); English
// when there is none.
SystemLanguage SystemLocaleLanguage();
// The language the game sees; nullopt: the device's own.
void SetLanguageOverride(std::optional<SystemLanguage> language);

// Preferences in memory only (the default).
void UseMemoryPreferences();
// Preferences kept in the JSON file `path`.
void UsePreferenceFile(const std::string& path);
// Preferences kept by `storage` (the browser's storage in the web game).
void UsePreferenceStorage(std::unique_ptr<PreferenceStorage> storage);
// $XDG_CONFIG_HOME/salon/prefs.json, else ~/.config/salon/prefs.json; empty without either.
std::string DefaultPreferencePath();

}  // namespace salon::device
