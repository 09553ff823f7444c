// A UI image shown with its English or Chinese picture; refreshed after every scene load.
#pragma once

#include "game/localisation/Language.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Ui.h"

namespace salon {

class LanguageImageComponent : public Component {
    SALON_COMPONENT(LanguageImageComponent, Component)
public:
    UiImage* mImage = nullptr;
    const Sprite* ChineseSprite = nullptr;
    const Sprite* EnglishSprite = nullptr;

    void ChangLanguage(Language language);
};

}  // namespace salon
