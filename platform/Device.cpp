// The device facility: system language (the desktop's locale variables, else the platform's
// preferred locales) and the preference store.
#include "platform/Device.h"

#include <cstdlib>

#include "platform/backends/device/DeviceSettings.h"
#include "platform/backends/device/PreferenceStore.h"
#include "platform/backends/device/SystemLocale.h"

namespace salon::device {

namespace {
// While this is empty, Language() works the system language out again on each call; a value here
// wins over the system.
std::optional<SystemLanguage> g_override;
PreferenceStore g_preferences;

// Folds ASCII letters only, without the C library's locale; other bytes pass through unchanged,
// which is enough for locale tags.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}
}  // namespace

// A script tag beats a region, wherever each stands. "zh_TW.UTF-8" is cut to "zh_TW", and the part
// "TW" gives ChineseTraditional. "zh-Hans-HK" returns ChineseSimplified at "Hans", before "HK" is
// looked at.
SystemLanguage LanguageOfLocale(std::string_view locale) {
    // Drop ".UTF-8" and "@modifier", then split language, script and region.
    size_t end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    // With no separator, cut is npos: the whole text is the language and the loop below is
    // skipped, so a bare "zh" stays Chinese.
    size_t cut = locale.find_first_of("_-");
    std::string_view language = locale.substr(0, cut);
    // An empty language, as left by "" or ".UTF-8", counts as English, like the "C" and "POSIX"
    // locales.
    if (language.empty() || SameText(language, "c") || SameText(language, "posix") ||
        SameText(language, "en"))
        return SystemLanguage::English;
    if (SameText(language, "ja")) return SystemLanguage::Japanese;
    if (!SameText(language, "zh")) return SystemLanguage::Other;
    SystemLanguage byRegion = SystemLanguage::Chinese;
    // cut stands on the separator before the part to read; it becomes npos after the last part,
    // which ends the loop.
    while (cut != std::string_view::npos) {
        size_t next = locale.find_first_of("_-", cut + 1);
        std::string_view part = locale.substr(
            cut + 1, next == std::string_view::npos ? std::string_view::npos : next - cut - 1);
        cut = next;
        if (SameText(part, "hans")) return SystemLanguage::ChineseSimplified;
        if (SameText(part, "hant")) return SystemLanguage::ChineseTraditional;
        // A region is only remembered, not returned, because a script tag may still follow and
        // must win.
        if (SameText(part, "cn") || SameText(part, "sg"))
            byRegion = SystemLanguage::ChineseSimplified;
        else if (SameText(part, "tw") || SameText(part, "hk") || SameText(part, "mo"))
            byRegion = SystemLanguage::ChineseTraditional;
    }
    return byRegion;
}

// The lookup is passed in, so the order of the variables can be exercised without the real
// environment. A variable that is set but empty counts as unset.
std::string DesktopInterfaceLocale(const char* (*env)(const char* name)) {
    if (const char* list = env("LANGUAGE")) {
        std::string_view rest = list;
        // LANGUAGE is a colon-separated list of which only the first non-empty entry is used:
        // ":de:en" skips the empty entry and returns "de".
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) return std::string(entry);
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = env(name); value && *value) return value;
    return {};
}

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
namespace {
const char* Environment(const char* name) {
    return std::getenv(name);
}
}  // namespace
#endif

// A desktop variable, if there is one, decides alone, even when its language maps to Other; the
// platform's locale is asked only when none is set.
SystemLanguage SystemLocaleLanguage() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    // SDL reads only LANGUAGE and LANG here, LANG first; desktop programs follow all four.
    std::string desktop = DesktopInterfaceLocale(&Environment);
    if (!desktop.empty()) return LanguageOfLocale(desktop);
#endif
    // No preferred locale reads as "", which is English.
    return LanguageOfLocale(PreferredSystemLocale());
}

void SetLanguageOverride(std::optional<SystemLanguage> language) {
    g_override = language;
}

SystemLanguage Language() {
    return g_override ? *g_override : SystemLocaleLanguage();
}

void UseMemoryPreferences() {
    g_preferences.UseMemory();
}
void UsePreferenceFile(const std::string& path) {
    g_preferences.UseFile(path);
}
void UsePreferenceStorage(std::unique_ptr<PreferenceStorage> storage) {
    g_preferences.UseStorage(std::move(storage));
}

// An empty variable counts as unset. With neither variable usable the result is an empty path,
// which callers must expect.
std::string DefaultPreferencePath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/salon/prefs.json";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/salon/prefs.json";
    return {};
}

void DeleteAllPreferences() {
    g_preferences.Clear();
}
bool HasPreference(std::string_view key) {
    return g_preferences.Has(key);
}
std::string GetPreference(std::string_view key, std::string_view fallback) {
    return g_preferences.Get(key, fallback);
}
void SetPreference(std::string_view key, std::string_view value) {
    g_preferences.Set(key, value);
}

}  // namespace salon::device
