/*
 * Fills a UiText with the Chinese or English string of its component. On enable, short Chinese
 * texts listed in TextArr are first swapped for their fuller wording, then ChangLanguage picks the
 * string for the current language, converts its line-break marks and sets it.
 */
#include "game/localisation/LanguageTextComponent.h"

#include "game/localisation/LanguageManager.h"
#include "platform/GameObject.h"

namespace salon {

SALON_REFLECT(LanguageTextComponent) {
    SALON_FIELD(mText);
    SALON_FIELD(ChineseText);
    SALON_FIELD(EnglishText);
    SALON_FIELD(TextArr);
    SALON_FIELD(TextArr2);
    SALON_METHOD(ChangLanguage);
}

LanguageTextComponent::LanguageTextComponent()
    : TextArr{"对", "不", "加载", "戏", "附件", "范围"}, TextArr2{"确定", "取消", "加载中",
                                                                  "开始", "配件", "开始射击"} {}

std::string LocalisedLineBreaks(std::string s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The length test leaves a lone backslash at the very end as it is.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i] == '*' ? '\n' : s[i];
        }
    }
    return out;
}

void LanguageTextComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<UiText>();
    std::string s = language == Language::Chinese ? ChineseText : EnglishText;
    s = LocalisedLineBreaks(std::move(s));
    if (mText) mText->SetText(s);
}

void LanguageTextComponent::OnEnable() {
    // The two lists pair up by index. Both are reflected fields, so their lengths are tested too.
    for (size_t i = 0; i < 6 && i < TextArr.size() && i < TextArr2.size(); ++i)
        if (ChineseText == TextArr[i]) ChineseText = TextArr2[i];
    ChangLanguage(LanguageManager::mLanguage);
}

}  // namespace salon
