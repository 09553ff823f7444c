/*
 * Checks how the interface language is chosen and how preferences are stored and located. Language
 * is tested in two stages: environment variables give a locale name, and the locale name gives a
 * language; an override then bypasses both. The environment is faked through a lookup function
 * handed to the code under test, while the preference path test changes the real process
 * environment and puts it back.
 */
#include "platform/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/backends/device/DeviceSettings.h"

namespace salon {
namespace {

// A script tag outranks the region: zh-Hant-CN is Traditional despite CN, and zh_Hans_HK is
// Simplified despite HK. Both separators work, an encoding suffix is ignored, and the language
// code must match whole, so zhx is Other rather than Chinese.
TEST(DeviceLanguage, LocaleNamesMapToLanguages) {
    using L = SystemLanguage;
    struct Case {
        const char* locale;
        L language;
    } cases[] = {
        {"zh_CN", L::ChineseSimplified},
        {"zh_CN.UTF-8", L::ChineseSimplified},
        {"zh-Hans", L::ChineseSimplified},
        {"zh_SG", L::ChineseSimplified},
        {"zh_TW", L::ChineseTraditional},
        {"zh_HK.UTF-8", L::ChineseTraditional},
        {"zh-Hant", L::ChineseTraditional},
        {"zh-Hant-CN", L::ChineseTraditional},
        {"zh_Hans_HK", L::ChineseSimplified},
        {"zh", L::Chinese},
        {"ZH", L::Chinese},
        {"ja_JP", L::Japanese},
        {"ja", L::Japanese},
        {"en_US.UTF-8", L::English},
        {"en", L::English},
        {"C", L::English},
        {"C.UTF-8", L::English},
        {"POSIX", L::English},
        {"", L::English},
        {"fr_FR", L::Other},
        {"ko", L::Other},
        {"zhx", L::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(device::LanguageOfLocale(c.locale), c.language) << '"' << c.locale << '"';
}

// The desktop's locale variables, as a table of environments: LANGUAGE's first entry wins, then
// LC_ALL, LC_MESSAGES and LANG; a variable set but empty counts as unset.
struct Environment {
    // Null stands for an unset variable, "" for one set but empty.
    const char *language, *lcAll, *lcMessages, *lang;
};
// FakeEnv is passed as a plain function and can't capture, so the current case reaches it through
// this global, which must be set before each lookup.
const Environment* g_env = nullptr;
// The string_view makes == compare characters; on two char pointers it would compare addresses.
const char* FakeEnv(const char* name) {
    std::string_view n = name;
    const char* v = n == "LANGUAGE"      ? g_env->language
                    : n == "LC_ALL"      ? g_env->lcAll
                    : n == "LC_MESSAGES" ? g_env->lcMessages
                    : n == "LANG"        ? g_env->lang
                                         : nullptr;
    return v;
}

// An empty leading entry in LANGUAGE is skipped, so ":zh_CN" gives zh_CN. A "C" in LC_ALL is a
// real value: it hides a Chinese LANG and yields English.
TEST(DeviceLanguage, DesktopLocaleFollowsTheVariablesInTheirOrder) {
    using L = SystemLanguage;
    struct Case {
        Environment env;
        const char* locale;
        L language;
    } cases[] = {
        {{nullptr, "zh_CN.UTF-8", nullptr, "en_US.UTF-8"}, "zh_CN.UTF-8", L::ChineseSimplified},
        {{"zh_TW:en", nullptr, nullptr, "en_US.UTF-8"}, "zh_TW", L::ChineseTraditional},
        {{"en_GB:zh_CN", "zh_CN.UTF-8", nullptr, nullptr}, "en_GB", L::English},
        {{":zh_CN", nullptr, nullptr, "en_US.UTF-8"}, "zh_CN", L::ChineseSimplified},
        {{"", "", "zh_HK.UTF-8", "en_US.UTF-8"}, "zh_HK.UTF-8", L::ChineseTraditional},
        {{nullptr, nullptr, nullptr, "zh_CN.UTF-8"}, "zh_CN.UTF-8", L::ChineseSimplified},
        {{nullptr, "C", nullptr, "zh_CN.UTF-8"}, "C", L::English},
        {{nullptr, "POSIX", nullptr, nullptr}, "POSIX", L::English},
        {{nullptr, nullptr, nullptr, nullptr}, "", L::English},
    };
    for (const Case& c : cases) {
        g_env = &c.env;
        std::string locale = device::DesktopInterfaceLocale(&FakeEnv);
        EXPECT_EQ(locale, c.locale);
        EXPECT_EQ(device::LanguageOfLocale(locale), c.language) << locale;
    }
}

TEST(DeviceLanguage, OverrideWinsOverTheSystem) {
    device::SetLanguageOverride(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(device::Language(), SystemLanguage::ChineseSimplified);
    device::SetLanguageOverride(SystemLanguage::English);
    EXPECT_EQ(device::Language(), SystemLanguage::English);
    // Clearing the override also keeps it from leaking into later tests. The expected value is
    // asked for, not written out, because it depends on the machine.
    device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(device::Language(), device::SystemLocaleLanguage());
}

TEST(DevicePreferences, MemoryStoreByDefaultAndClearAll) {
    device::UseMemoryPreferences();
    device::SetPreference("volume", "0.5");
    // A second write to the same key replaces the first.
    device::SetPreference("volume", "0.7");
    device::SetPreference("name", "Lin");
    EXPECT_EQ(device::GetPreference("volume"), "0.7");
    EXPECT_EQ(device::GetPreference("missing", "none"), "none");
    device::DeleteAllPreferences();
    EXPECT_FALSE(device::HasPreference("volume"));
    EXPECT_FALSE(device::HasPreference("name"));
}

TEST(DevicePreferences, DefaultFileFollowsXdgConfigHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied because the changes below may invalidate the pointer from getenv; afterwards oldXdg
    // only tells whether the variable was set.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(device::DefaultPreferencePath(), "/tmp/xdg-test/salon/prefs.json");
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Without a usable HOME there is no expected path to build.
    if (home && *home) {
        EXPECT_EQ(device::DefaultPreferencePath(), std::string(home) + "/.config/salon/prefs.json");
    }
    // If it was unset before, the unsetenv above has already restored that.
    if (oldXdg) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace salon
