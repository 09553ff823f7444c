/*
 * Passes scene requests on to the current World and answers lookups by walking objects afresh on
 * each call, comparing paths or types.
 */
#include "platform/Scene.h"

#include <string>

#include "platform/runtime/World.h"

namespace salon {

GameObject* Scene::Find(std::string_view path) const {
    for (auto& o : _objects)
        if (o->Path() == path) return o.get();
    return nullptr;
}

namespace scenes {
void Load(std::string_view name) {
    World::Get().RequestLoad(std::string(name));
}
const std::string& ActiveName() {
    // Returned by reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    Scene* s = World::Get().ActiveScene();
    return s ? s->Name() : none;
}
void AddLoadedHandler(LoadedHandler handler, void* context) {
    World::Get().loadedHandlers.emplace_back(handler, context);
}
void RemoveLoadedHandler(LoadedHandler handler, void* context) {
    // TryGet lets a handler be removed after the World is gone; a pair added twice loses both
    // entries here.
    if (World* w = World::TryGet()) std::erase(w->loadedHandlers, std::make_pair(handler, context));
}
void KeepAcrossLoads(GameObject& object) {
    World::Get().KeepAcrossLoads(object);
}
void Destroy(GameObject& object) {
    World::Get().DestroyLater(object);
}
std::vector<Component*> FindAll(const TypeInfo& type, bool includeHidden) {
    std::vector<Component*> out;
    World::Get().ForEachObject([&](GameObject& o) {
        // Skips this object only; the walk goes on.
        if (o.PendingDestroy()) return;
        if (!includeHidden && !o.ActiveInHierarchy()) return;
        for (auto& c : o.Components())
            if (c->Type().IsA(type)) out.push_back(c.get());
    });
    return out;
}
GameObject* FindObject(std::string_view path) {
    GameObject* found = nullptr;
    World::Get().ForEachObject([&](GameObject& o) {
        // The walk has no early exit, so `!found` keeps the first match when paths repeat.
        if (!found && o.Path() == path) found = &o;
    });
    return found;
}
}  // namespace scenes

}  // namespace salon
