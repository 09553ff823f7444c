// A button bound in the scene to a public operation of a component: no argument, an integer, an
// enumerator given by name (or a boolean, a number or a text, as the operation takes). Fields:
//   target     object path of the object holding the component
//   component  its type name ("UIPanel"); the first component of that type (or derived) is used
//   operation  the operation's name ("Player")
//   argument   text parsed as the operation's parameter needs ("3", "Comb"); empty for none
// A button with neither component nor operation is bound to nothing. The binding is resolved when
// the scene loads: a missing target, an unknown type, component or operation, or an argument the
// operation cannot take fails the load.
//
// Two ways to place a button:
// - screen space: on an object under a UiCanvas (with a UiRect and usually a UiImage for its look);
// - world space: on an object with a SpriteRenderer and a BoxCollider2D, pressed through the
//   camera that draws it, like a sprite button.
// The operation runs when a press that began on the button is released over it. While held over
// it the button shows its pressed look: darker and 0.93 times its size (a world-space button's
// sprite colour and local scale are changed and put back exactly afterwards).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Reflect.h"

namespace salon {

class UiButton : public Component {
    SALON_COMPONENT(UiButton, Component)
public:
    bool interactable = true;
    GameObject* target = nullptr;
    std::string component;
    std::string operation;
    std::string argument;

    // Runs the bound operation now, as a click would (nothing when not interactable or unbound).
    void Click();

    bool Bound() const { return _method != nullptr; }
    // Whether the button sits under a canvas (else it is a world-space button).
    bool ScreenSpace() const;

protected:
    bool Resolve(std::string* error) override;
    void Awake() override;
    void OnDisable() override;
    void PointerPress() override;

private:
    Component* _target = nullptr;
    const MethodDesc* _method = nullptr;
    MethodArg _arg;
};

}  // namespace salon
