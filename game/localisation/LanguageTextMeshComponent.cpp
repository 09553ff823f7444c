/*
 * Picks the Chinese or English string for the current language on enable, converts its break marks
 * through LocalisedLineBreaks and sets it on the TextMesh, which is looked up when the field is
 * empty.
 */
#include "game/localisation/LanguageTextMeshComponent.h"

#include "game/localisation/LanguageManager.h"
#include "game/localisation/LanguageTextComponent.h"
#include "platform/GameObject.h"

namespace salon {

SALON_REFLECT(LanguageTextMeshComponent) {
    SALON_FIELD(mText);
    SALON_FIELD(ChineseText);
    SALON_FIELD(EnglishText);
    SALON_METHOD(ChangLanguage);
}

void LanguageTextMeshComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<TextMesh>();
    std::string s = LocalisedLineBreaks(language == Language::Chinese ? ChineseText : EnglishText);
    // An object without a TextMesh is left as it is.
    if (mText) mText->SetText(s);
}

void LanguageTextMeshComponent::OnEnable() {
    ChangLanguage(LanguageManager::mLanguage);
}

}  // namespace salon
