#include "platform/Component.h"

#include "platform/GameObject.h"
#include "platform/runtime/World.h"

namespace salon {

const TypeInfo& Component::StaticType() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

void Component::Reflect(TypeBuilder<Component>&) {}

Component::~Component() = default;

namespace {
// Whether a reference slot holds something; kinds that are not references always count as set.
bool IsSet(const FieldType& type, void* slot) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::Asset:
            return *static_cast<void* const*>(slot) != nullptr;
        case FieldKind::ComponentRef:
            return type.componentGet(slot) != nullptr;
        default:
            return true;
    }
}
}  // namespace

bool RequireFields(const Component& component, std::initializer_list<std::string_view> names,
                   std::string* error) {
    Component& c = const_cast<Component&>(component);
    for (std::string_view name : names) {
        const FieldDesc* f = c.Type().FindField(name);
        if (!f) {
            *error =
                std::string(c.Type().name) + " declares no field \"" + std::string(name) + "\"";
            return false;
        }
        void* slot = f->access(&c);
        if (f->type->kind == FieldKind::Array) {
            size_t n = f->type->arraySize(slot);
            for (size_t i = 0; i < n; ++i)
                if (!IsSet(*f->type->element, f->type->arrayAt(slot, i))) {
                    *error = "field \"" + std::string(name) + "\": entry " + std::to_string(i) +
                             " is not set";
                    return false;
                }
        } else if (!IsSet(*f->type, slot)) {
            *error = "field \"" + std::string(name) + "\" must be set";
            return false;
        }
    }
    return true;
}

Transform& Component::Node() const {
    return _owner->Node();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (World* w = World::TryGet()) w->OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _owner->ActiveInHierarchy();
}

void Component::StartSequence(const char* name, Sequence sequence) {
    World::Get().StartSequence(*this, name, std::move(sequence));
}

void Component::StopSequence(std::string_view name) {
    World::Get().StopSequences(*this, name, false);
}

void Component::StopAllSequences() {
    World::Get().StopSequences(*this, {}, true);
}

}  // namespace salon
