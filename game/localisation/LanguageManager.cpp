/*
 * Derives the language from the device in the first manager's Awake, then hands it to the image,
 * text and text-mesh components whenever a scene load is reported. The static isLoad admits one
 * manager, and later ones destroy their owner instead. Pressing R deletes all stored preferences.
 */
#include "game/localisation/LanguageManager.h"

#include "game/localisation/LanguageImageComponent.h"
#include "game/localisation/LanguageTextComponent.h"
#include "game/localisation/LanguageTextMeshComponent.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace salon {

Language LanguageManager::mLanguage = Language::English;
bool LanguageManager::isLoad = false;

namespace {
// Puts the statics back to their initial values, so that the next manager to wake counts as the
// first again.
void ResetStatics() {
    LanguageManager::mLanguage = Language::English;
    LanguageManager::isLoad = false;
}

void OnSceneLoaded(void* context, const Scene& scene) {
    static_cast<LanguageManager*>(context)->loadedEve(scene, 0);
}
}  // namespace

SALON_REFLECT(LanguageManager) {
    SALON_STATIC(mLanguage);
    SALON_STATIC(isLoad);
    SALON_FIELD(initLanguage);
    SALON_METHOD(ChangLanguge);
    t.ResetStatics(&ResetStatics);
}

void LanguageManager::Awake() {
    // A later manager leaves before registering, so _registered stays false and its OnDestroy does
    // not try to remove a handler.
    if (isLoad) {
        scenes::Destroy(Owner());
        return;
    }
    isLoad = true;
    scenes::KeepAcrossLoads(Owner());
    SystemLanguage sys = device::Language();
    mLanguage = (sys == SystemLanguage::Chinese || sys == SystemLanguage::ChineseSimplified ||
                 sys == SystemLanguage::ChineseTraditional)
                    ? Language::Chinese
                    : Language::English;
    scenes::AddLoadedHandler(&OnSceneLoaded, this);
    _registered = true;
}

void LanguageManager::OnDestroy() {
    // The handler was registered with this object's raw pointer, so it must go before the object
    // does.
    if (_registered) scenes::RemoveLoadedHandler(&OnSceneLoaded, this);
}

void LanguageManager::Update() {
    if (input::KeyPressed(Key::R)) device::DeleteAllPreferences();
}

void LanguageManager::loadedEve(const Scene&, int32_t) {
    ChangLanguge();
}

void LanguageManager::ChangLanguge() {
    const char* name = EnumReflection<Language>::Info()->NameOf(static_cast<int32_t>(mLanguage));
    // A value without a reflected name is logged as "?".
    Log(std::string(name ? name : "?") + "=======================");
    for (auto* c : scenes::FindAll<LanguageImageComponent>(true)) c->ChangLanguage(mLanguage);
    for (auto* c : scenes::FindAll<LanguageTextComponent>(true)) c->ChangLanguage(mLanguage);
    for (auto* c : scenes::FindAll<LanguageTextMeshComponent>(true)) c->ChangLanguage(mLanguage);
}

}  // namespace salon
