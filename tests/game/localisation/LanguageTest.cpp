/*
 * Checks how localised text gets its line breaks, its language and its replaced Chinese wording.
 * The scene tests load one small scene with a manager, a visible text and a hidden one, then read
 * what reached the components. The language is static on LanguageManager, so tests that need
 * Chinese overwrite it after the load has picked English.
 */
#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageTextComponent.h"
#include "tests/support/HostTrace.h"

namespace salon {
namespace {

TEST(LocalisedText, LineBreaksFromBackslashNAndStar) {
    EXPECT_EQ(LocalisedLineBreaks("Hello*world"), "Hello\nworld");
    EXPECT_EQ(LocalisedLineBreaks("Hello\\nworld"), "Hello\nworld");
    // A backslash at the very end has no n after it to form a break, so it stays in the text.
    EXPECT_EQ(LocalisedLineBreaks("a\\"), "a\\");
}

constexpr const char* kTexts = R"({"objects": [
    {"name": "LanguageManager", "components": [{"type": "LanguageManager"}]},
    {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"name": "Ok", "components": [{"type": "UiRect"}, {"type": "UiText"},
            {"type": "LanguageTextComponent", "fields": {"ChineseText": "对", "EnglishText": "OK*then"}}]},
        {"name": "Hidden", "active": false, "components": [{"type": "UiRect"}, {"type": "UiText"},
            {"type": "LanguageTextComponent", "fields": {"ChineseText": "附件", "EnglishText": "Extras"}}]}]}]})";

using Localisation = test::HostTraceFixture;

TEST_F(Localisation, EnglishDeviceShowsEnglishAfterTheLoad) {
    LoadText(kTexts);
    EXPECT_EQ(LanguageManager::mLanguage, Language::English);
    EXPECT_EQ(Find("Canvas/Ok")->GetComponent<UiText>()->text, "OK\nthen");
    // The scene-load pass reaches hidden components too.
    EXPECT_EQ(Find("Canvas/Hidden")->GetComponent<UiText>()->text, "Extras");
    EXPECT_TRUE(Logged("English======================="));
}

TEST_F(Localisation, ChineseReplacementHappensOnEnable) {
    LoadText(kTexts);
    LanguageManager::mLanguage = Language::Chinese;
    // Ok was enabled during the English load and is replaced all the same, so the replacement does
    // not depend on the language. Hidden is enabled only here, after the switch, so its label
    // shows the new Chinese wording.
    Find("Canvas/Hidden")->SetActive(true);
    auto* ok = Find("Canvas/Ok")->GetComponent<LanguageTextComponent>();
    EXPECT_EQ(ok->ChineseText, "确定");
    EXPECT_EQ(ok->EnglishText, "OK*then");  // English is never replaced
    EXPECT_EQ(Find("Canvas/Hidden")->GetComponent<UiText>()->text, "配件");
}

TEST_F(Localisation, SecondManagerRemovesItselfAndKeepsTheLanguage) {
    LoadText(kTexts);
    LanguageManager::mLanguage = Language::Chinese;
    // A fresh load picks English here, so a second manager that chose again would overwrite
    // Chinese.
    LoadText(kTexts, "Again");
    Frames(1);
    EXPECT_EQ(LanguageManager::mLanguage, Language::Chinese);
    EXPECT_EQ(scenes::FindAll<LanguageManager>(true).size(), 1u);
    EXPECT_TRUE(Logged("Chinese======================="));
}

}  // namespace
}  // namespace salon
