// A world-space text mesh shown in English or Chinese.
#pragma once

#include <string>

#include "game/localisation/Language.h"
#include "platform/Component.h"
#include "platform/Ui.h"

namespace salon {

class LanguageTextMeshComponent : public Component {
    SALON_COMPONENT(LanguageTextMeshComponent, Component)
public:
    TextMesh* mText = nullptr;
    std::string ChineseText;
    std::string EnglishText;

    void ChangLanguage(Language language);

protected:
    void OnEnable() override;
};

}  // namespace salon
