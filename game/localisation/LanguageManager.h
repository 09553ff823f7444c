// Chooses the interface language once per run, from the device language, and applies it to every
// localised text and image after each scene load. The first manager registers itself and is kept
// across scene loads; a later one removes itself.
#pragma once

#include "game/localisation/Language.h"
#include "platform/Component.h"

namespace salon {

class Scene;

class LanguageManager : public Component {
    SALON_COMPONENT(LanguageManager, Component)
public:
    static Language mLanguage;
    static bool isLoad;
    Language initLanguage = Language::English;

    void ChangLanguge();
    void loadedEve(const Scene& scene, int32_t mode);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool _registered = false;
};

}  // namespace salon
