// Scenes: JSON files under assets/scenes/ (format in docs/scene-format.md), loaded by name. A
// load replaces the previous scene at the start of the next frame; objects marked to survive
// loads stay. Every object belongs to its scene, which owns it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"

namespace salon {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    const std::string& Name() const { return _name; }
    // Objects in creation order (parents before children).
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    // Finds an object by path ("Root/Child"), or null.
    GameObject* Find(std::string_view path) const;

    // Loader-internal.
    std::vector<std::unique_ptr<GameObject>> _objects;

private:
    std::string _name;
};

namespace scenes {
// Requests a load; it takes place at the start of the next frame.
void Load(std::string_view name);
// Name of the scene loaded last.
const std::string& ActiveName();
// Called after each load, once the new scene's objects have been created (Awake and OnEnable
// done, Start not yet). Handlers are (function, context) pairs; remove them before the context
// dies.
using LoadedHandler = void (*)(void* context, const Scene& scene);
void AddLoadedHandler(LoadedHandler handler, void* context);
void RemoveLoadedHandler(LoadedHandler handler, void* context);
// Keeps a root object (and everything under it) across scene loads.
void KeepAcrossLoads(GameObject& object);
// Removes an object and everything under it at the end of the frame; hidden at once.
void Destroy(GameObject& object);
// Every loaded component of a type (or derived), hidden ones included when asked, in scene
// order. Allocates: call at load or on events, not every frame.
std::vector<Component*> FindAll(const TypeInfo& type, bool includeHidden);
template <class T>
std::vector<T*> FindAll(bool includeHidden) {
    std::vector<T*> out;
    for (Component* c : FindAll(T::StaticType(), includeHidden)) out.push_back(static_cast<T*>(c));
    return out;
}
template <class T>
T* FindFirst(bool includeHidden = true) {
    auto all = FindAll(T::StaticType(), includeHidden);
    return all.empty() ? nullptr : static_cast<T*>(all.front());
}
// Finds a loaded object by path in any loaded scene (kept objects included), or null.
GameObject* FindObject(std::string_view path);
}  // namespace scenes

}  // namespace salon
