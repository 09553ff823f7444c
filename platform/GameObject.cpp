/*
 * Implements a scene object's place in the hierarchy and its component list. Paths, relative
 * lookups and the effective active state are worked out on demand by walking the Transform links,
 * so nothing cached needs updating when an object moves. Changes of visibility are passed to the
 * World, which tells the components.
 */
#include "platform/GameObject.h"

#include "platform/runtime/World.h"

namespace salon {

GameObject::GameObject(std::string name, uint32_t id)
    : _name(std::move(name)), _id(id), _transform(*this) {}

GameObject::~GameObject() {
    // Children are destroyed by the scene first; detach what is left so no pointer dangles.
    _transform.SetParent(nullptr, false);
    while (_transform.ChildCount() > 0) _transform.Child(0)->SetParent(nullptr, false);
}

std::string GameObject::Path() const {
    std::string p = _name;
    for (const Transform* t = _transform.Parent(); t; t = t->Parent())
        p = t->Owner()._name + "/" + p;
    return p;
}

// Takes one step per path part. Empty parts and "." stay in place, so "" returns this object and
// "Arm//Hand" equals "Arm/Hand". Among children of the same name the first is taken, with no
// return to try the others.
GameObject* GameObject::FindRelative(std::string_view path) {
    Transform* t = &_transform;
    size_t p = 0;
    while (p < path.size()) {
        size_t slash = path.find('/', p);
        std::string_view part =
            path.substr(p, slash == std::string_view::npos ? std::string_view::npos : slash - p);
        p = slash == std::string_view::npos ? path.size() : slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            t = t->Parent();
            if (!t) return nullptr;
            continue;
        }
        Transform* next = nullptr;
        for (Transform* c : t->Children())
            if (c->Owner().Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    return &t->Owner();
}

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->Owner()._activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under a hidden ancestor the effective state stays false whichever way this flag goes, so
    // there is nothing to notify.
    bool parentActive = !_transform.Parent() || _transform.Parent()->Owner().ActiveInHierarchy();
    // Set before the World is called, so that ActiveInHierarchy() already gives the new state
    // there.
    _activeSelf = active;
    // Only a scene-owned object takes part in the frame; the loader activates the rest.
    if (parentActive && _scene)
        if (World* w = World::TryGet()) w->OnHierarchyActiveChanged(*this);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (auto& c : _components)
        if (c->Type().IsA(type)) return c.get();
    return nullptr;
}

// Takes ownership. The owner is set before the component joins the list, and the returned
// reference stays valid when the vector grows, since the vector holds pointers.
Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    component->_owner = this;
    if (World* w = World::TryGet()) component->_index = w->NextComponentIndex();
    _components.push_back(std::move(component));
    return *_components.back();
}

}  // namespace salon
