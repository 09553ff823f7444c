// A scene object: a name, a tag, an active flag, a Transform and a list of components that it
// owns. Objects are created by the scene loader and owned by their scene (or by the runtime's
// list of objects kept across scene loads); game code never creates or deletes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace salon {

class Scene;

class GameObject {
public:
    GameObject(std::string name, uint32_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // Names from the root joined by "/".
    std::string Path() const;
    // An object reached from this one by a relative path: names of children joined by "/",
    // "." for this object, ".." one parent up ("Arm/Hand", "../Shadow"). Null if there is none.
    GameObject* FindRelative(std::string_view path);

    Transform& Node() { return _transform; }
    const Transform& Node() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Showing or hiding an object notifies the components of it and of everything under it whose
    // active-in-hierarchy state changes (OnEnable / OnDisable, colliders end their overlaps).
    void SetActive(bool active);

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(GetComponent(T::StaticType()));
    }

    Scene* OwnerScene() const { return _scene; }

    // Used by the loader while building the object; components are appended in scene order.
    Component& AddComponent(std::unique_ptr<Component> component);

    // Scheduled for removal at the end of the frame (hidden at once).
    bool PendingDestroy() const { return _pendingDestroy; }

private:
    friend class World;
    friend class Scene;
    friend struct LoaderAccess;
    std::string _name;
    std::string _tag;
    uint32_t _id;
    bool _activeSelf = true;
    bool _pendingDestroy = false;
    Scene* _scene = nullptr;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace salon
