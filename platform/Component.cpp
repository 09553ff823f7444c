/*
 * Ties a component to its object and to the world: position and visibility come from the owner,
 * while sequences and enabled changes are handed to the World.
 */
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

Transform& Component::Node() const {
    return _owner->Node();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again must not repeat the hooks.
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Without a world the flag still changes, but nobody is notified.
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
    // The last argument asks for all sequences, so the empty name selects nothing.
    World::Get().StopSequences(*this, {}, true);
}

}  // namespace salon
