/*
 * Turns the button's scene strings into a component pointer, a method and a parsed argument, then
 * invokes that method on a click. Resolve does all lookup and parsing and reports the first
 * problem through its error text, so Click needs only the stored result. Presses arriving through
 * PointerPress are handed to the UiLayer for world-space buttons and ignored for those under a
 * canvas.
 */
#include "platform/UiButton.h"

#include "platform/GameObject.h"
#include "platform/Numbers.h"
#include "platform/UiCanvas.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"

namespace salon {

SALON_REFLECT(UiButton) {
    SALON_FIELD(interactable);
    SALON_FIELD(target);
    SALON_FIELD(component);
    SALON_FIELD(operation);
    SALON_FIELD(argument);
}

bool UiButton::ScreenSpace() const {
    return UiCanvas::Of(Owner()) != nullptr;
}

bool UiButton::Resolve(std::string* error) {
    // Clearing the old binding first means a failed or empty resolve leaves _method null, which
    // Click and Bound read as unbound.
    _target = nullptr;
    _method = nullptr;
    _arg = {};
    if (component.empty() && operation.empty()) {
        if (!argument.empty()) {
            *error = "argument \"" + argument + "\" given, but no operation is bound";
            return false;
        }
        return true;  // a button that only looks like one
    }
    if (component.empty() || operation.empty()) {
        *error = "a bound button needs both component and operation (component \"" + component +
                 "\", operation \"" + operation + "\")";
        return false;
    }
    if (!target) {
        *error = "field \"target\": a bound button needs a target object holding " + component;
        return false;
    }
    const TypeInfo* type = types::Find(component);
    if (!type) {
        *error = "field \"component\": no component type \"" + component + "\"";
        return false;
    }
    _target = target->GetComponent(*type);
    if (!_target) {
        *error = "field \"component\": object \"" + target->Path() + "\" has no " + component;
        return false;
    }
    const MethodDesc* m = type->FindMethod(operation);
    if (!m) {
        *error =
            "field \"operation\": " + component + " has no public operation \"" + operation + "\"";
        return false;
    }
    // Returns false every time, so a case can report its error and leave Resolve in one statement.
    auto bad = [&](const std::string& needs) {
        *error = "field \"argument\": " + component + "." + operation + " " + needs + ", not \"" +
                 argument + "\"";
        return false;
    };
    switch (m->arg) {
        case ArgKind::None:
            if (!argument.empty()) return bad("takes no argument");
            break;
        case ArgKind::Int:
            if (!TryParseIntStrict(argument, &_arg.i)) return bad("needs a whole number");
            break;
        case ArgKind::Enum: {
            const EnumInfo* e = m->enumInfo();
            // The enumerator's value goes into _arg.i, the same slot Int uses, so both share the
            // Allows check after the switch.
            if (!e->Parse(argument, &_arg.i)) {
                std::string names;
                // Lists the accepted names, separated by commas, for the error message.
                for (auto& [n, v] : e->values) names += (names.empty() ? "" : ", ") + n;
                return bad(std::string("needs a ") + e->typeName + " name (" + names + ")");
            }
            break;
        }
        case ArgKind::Bool:
            if (argument == "true")
                _arg.b = true;
            else if (argument == "false")
                _arg.b = false;
            else
                return bad("needs true or false");
            break;
        case ArgKind::Float: {
            double d;
            if (!TryParseDecimalEnUS(argument, &d)) return bad("needs a number");
            _arg.f = static_cast<float>(d);
            break;
        }
        case ArgKind::String:
            break;  // the text itself; _arg.s is pointed at it when clicked
    }
    // Parsing only proves the text is an integer or a known name; the method may still accept
    // fewer values.
    if ((m->arg == ArgKind::Int || m->arg == ArgKind::Enum) && !m->Allows(_arg.i))
        return bad("takes " + m->AllowedText());

    // Set last, so a non-null _method implies that the target was found and the argument accepted.
    _method = m;
    return true;
}

void UiButton::Click() {
    if (!_method || !interactable) return;
    // Taken afresh on each click, so a text operation gets the current argument; numbers,
    // enumerators and booleans stay as Resolve parsed them.
    _arg.s = argument;
    _method->invoke(_target, _arg);
}

void UiButton::Awake() {
    UiLayer::Ensure();
}

void UiButton::OnDisable() {
    // Uses Current rather than Ensure because a layer need not be created just to forget this
    // button.
    if (UiLayer* l = UiLayer::Current()) l->Forget(*this);
}

void UiButton::PointerPress() {
    // Screen-space buttons are pressed through the canvas; the runtime only delivers world
    // collider presses here.
    if (!interactable || ScreenSpace()) return;
    UiLayer::Ensure().BeginWorldPress(*this);
}

}  // namespace salon
