// The base of every component: game classes and the runtime's own (renderers, colliders,
// cameras, ...). A component belongs to one GameObject, which owns it; it is created by the scene
// loader from scene data and destroyed with its object.
//
// Hooks are optional: a class that does not override a hook is never listed for it, so a
// component that lacks it costs nothing. Order of calls for an object that is active when its
// scene loads: Awake, OnEnable (load time), then Start before the first Update of the next frame.
// An object that starts hidden gets Awake and OnEnable when it is first shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Reflect.h"
#include "platform/Sequence.h"

namespace salon {

class Collider2D;
class GameObject;
class Transform;

class Component;

class Component {
public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const TypeInfo& StaticType();
    virtual const TypeInfo& Type() const { return StaticType(); }
    static void Reflect(TypeBuilder<Component>& t);
    static uint32_t HookMask() { return 0; }
    using Self = Component;
    using Super = Component;

    GameObject& Owner() const { return *_owner; }
    Transform& Node() const;

    bool Enabled() const { return _enabled; }
    // Enabling or disabling calls OnEnable / OnDisable when the object is active in hierarchy.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Timed sequences owned by this component (see Sequence.h). The first step runs inside
    // StartSequence. Names are compile-time texts such as "Show"; stopping by name stops every
    // running sequence of that name on this component.
    void StartSequence(const char* name, Sequence sequence);
    void StopSequence(std::string_view name);
    void StopAllSequences();

    // Other components on the same object.
    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    // Called by the scene loader once every field of the scene is set and keeps the rules
    // declared with it (SALON_FIELD(...).Required() ...), before anything runs: resolve names
    // (states, operations) here and report what those rules cannot say, so that a bad scene
    // fails to load with the fix in the message. Return false with a one-line reason, written
    // `field "NAME": why` when it is about one field.
    virtual bool Resolve(std::string* /*error*/) { return true; }
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void Update() {}
    // After each physics step, for every collider of this object that overlaps `other`:
    // begin on the first step of an overlap, continue on every step it lasts (the first one
    // included), end on the step after it stopped (or when either collider was switched off).
    virtual void TriggerBegin(Collider2D& /*other*/) {}
    virtual void TriggerContinue(Collider2D& /*other*/) {}
    virtual void TriggerEnd(Collider2D& /*other*/) {}
    // The pointer went down on this object's collider (the frontmost one under the pointer).
    virtual void PointerPress() {}
    // Every later frame while that same press is held.
    virtual void PointerDrag() {}
    // The immediate-mode interface pass (buttons and labels drawn every frame).
    virtual void Gui() {}

private:
    friend class GameObject;
    friend class World;
    friend struct LoaderAccess;
    GameObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledNotified = false;  // OnEnable delivered and no OnDisable since
    uint32_t _index = 0;            // creation order in the run, for stable ordering
};

}  // namespace salon
