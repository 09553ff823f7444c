// A UI text shown in English or Chinese. Refreshed after every scene load and whenever enabled.
#pragma once

#include <string>
#include <vector>

#include "game/localisation/Language.h"
#include "platform/Component.h"
#include "platform/Ui.h"

namespace salon {

class LanguageTextComponent : public Component {
    SALON_COMPONENT(LanguageTextComponent, Component)
public:
    LanguageTextComponent();

    UiText* mText = nullptr;
    std::string ChineseText;
    std::string EnglishText;
    std::vector<std::string> TextArr;
    std::vector<std::string> TextArr2;

    void ChangLanguage(Language language);

protected:
    void OnEnable() override;
};

// Replaces a backslash followed by n, and every '*', with a line break.
std::string LocalisedLineBreaks(std::string s);

}  // namespace salon
