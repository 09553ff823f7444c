/*
 * Registers canvases with the UiLayer while they are enabled, and answers which canvas an object
 * belongs to and how large a reference unit is on screen.
 */
#include "platform/UiCanvas.h"

#include "platform/GameObject.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(UiCanvas) {
    SALON_FIELD(sortingOrder);
    // Each runtime starts without a UI layer; the old one belonged to the previous runtime.
    t.ResetStatics(&UiLayer::Reset);
}

float UiCanvas::ScaleFactor() {
    World* w = World::TryGet();
    // A screen 540 pixels high gives 0.5; without a World the scale is 1.
    return w ? static_cast<float>(w->screenHeight) / kReferenceHeight : 1.0f;
}

UiCanvas* UiCanvas::Of(const GameObject& object) {
    // The walk goes on to the root and each match replaces the last, so the outermost canvas wins.
    UiCanvas* found = nullptr;
    for (const Transform* t = &object.Node(); t; t = t->Parent())
        if (auto* c = t->Owner().GetComponent<UiCanvas>()) found = c;
    return found;
}

void UiCanvas::Awake() {
    createOrder = World::Get().NextDrawIndex();
    UiLayer::Ensure();
}

void UiCanvas::OnEnable() {
    UiLayer::Ensure().AddCanvas(this);
}

void UiCanvas::OnDisable() {
    if (UiLayer* l = UiLayer::Current()) l->RemoveCanvas(this);
}

}  // namespace salon
