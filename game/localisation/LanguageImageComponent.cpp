/*
 * Picks the Chinese sprite for Chinese and the English one otherwise, finding the image on its own
 * object if none is assigned.
 */
#include "game/localisation/LanguageImageComponent.h"

#include "platform/GameObject.h"

namespace salon {

SALON_REFLECT(LanguageImageComponent) {
    SALON_FIELD(mImage);
    SALON_FIELD(ChineseSprite);
    SALON_FIELD(EnglishSprite);
    SALON_METHOD(ChangLanguage);
}

void LanguageImageComponent::ChangLanguage(Language language) {
    if (!mImage) mImage = GetComponent<UiImage>();
    if (mImage) mImage->sprite = language == Language::Chinese ? ChineseSprite : EnglishSprite;
}

}  // namespace salon
