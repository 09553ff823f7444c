#include "platform/runtime/World.h"

#include <chrono>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Trace.h"

namespace salon {

World* World::_instance = nullptr;

World::World(const RuntimeConfig& config) : _config(config) {
    _instance = this;
    screenWidth = config.width;
    screenHeight = config.height;
    device = config.device;
    _kept = std::make_unique<Scene>("DontDestroyOnLoad");
    _physics = std::make_unique<physics::TriggerWorld>(1u << 16);
    random::Seed(config.seed);
    _updates.reserve(1024);
    frameWorkMs.reserve(kFrameWorkKept);
    frameWholeMs.reserve(kFrameWorkKept);
    _pendingStart.reserve(256);
    _startBatch.reserve(256);
    _prevTouching.reserve(1024);
    _scratchPairs.reserve(1024);
    _endScratch.reserve(64);
    _drawItems.reserve(1024);
    _sequences.reserve(64);
    // Pooled objects first shown in play take their collider slots then (their Awake).
    _colliders.reserve(1024);
    _freeSlots.reserve(1024);
}

World::~World() {
    if (_active) DestroyScene(*_active);
    DestroyScene(*_kept);
    _active.reset();
    _kept.reset();
    _instance = nullptr;
}

GameObject* World::CreateObject(std::string name) {
    return new GameObject(std::move(name), _nextObjectId++);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void World::AwakeComponent(Component& c) {
    if (c._awoken) return;
    c._awoken = true;
    Guarded("Awake", [&] { c.Awake(); });
}

void World::EnableComponent(Component& c) {
    if (c._enabledNotified) return;
    c._enabledNotified = true;
    uint32_t hooks = c.Type().hooks;
    if (hooks & kHookUpdate) _updates.push_back(&c);
    if (hooks & kHookGui) _gui.push_back(&c);
    if (!c._started) _pendingStart.push_back(&c);
    Guarded("OnEnable", [&] { c.OnEnable(); });
}

void World::RemoveFromLists(Component& c) {
    auto drop = [&](std::vector<Component*>& v) {
        auto it = std::find(v.begin(), v.end(), &c);
        if (it != v.end()) v.erase(it);  // keeps order: updates run in enable order
    };
    drop(_updates);
    drop(_gui);
    drop(_pendingStart);
}

void World::DisableComponent(Component& c) {
    if (!c._enabledNotified) return;
    c._enabledNotified = false;
    RemoveFromLists(c);
    Guarded("OnDisable", [&] { c.OnDisable(); });
}

void World::NotifyActive(GameObject& o, bool active) {
    // Parents first on the way in, children first on the way out.
    if (active) {
        for (auto& c : o._components) AwakeComponent(*c);
        for (auto& c : o._components)
            if (c->_enabled && o.ActiveInHierarchy()) EnableComponent(*c);
    }
    for (Transform* child : o.Node().Children()) {
        GameObject& co = child->Owner();
        if (co._activeSelf) NotifyActive(co, active);
    }
    if (!active) {
        for (auto& c : o._components) DisableComponent(*c);
        // Sequences stop when their object is hidden.
        for (auto& c : o._components) StopSequences(*c, {}, true);
    }
}

void World::OnHierarchyActiveChanged(GameObject& root) {
    NotifyActive(root, root.ActiveInHierarchy());
}

void World::OnComponentEnabledChanged(Component& c) {
    if (!c.Owner().ActiveInHierarchy()) return;
    if (c._enabled) {
        AwakeComponent(c);
        EnableComponent(c);
    } else {
        DisableComponent(c);
    }
}

void World::DestroyLater(GameObject& object) {
    if (object._pendingDestroy) return;
    object._pendingDestroy = true;
    object.SetActive(false);
    _destroyQueue.push_back(&object);
}

void World::KeepAcrossLoads(GameObject& object) {
    if (object.Node().Parent()) object.Node().SetParent(nullptr, true);
    Scene* from = object._scene;
    if (!from || from == _kept.get()) return;
    // Move the object and its descendants, keeping creation order.
    std::vector<GameObject*> subtree;
    std::vector<Transform*> stack{&object.Node()};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        subtree.push_back(&t->Owner());
        for (Transform* c : t->Children()) stack.push_back(c);
    }
    auto& src = from->_objects;
    for (auto it = src.begin(); it != src.end();) {
        if (std::find(subtree.begin(), subtree.end(), it->get()) != subtree.end()) {
            (*it)->_scene = _kept.get();
            _kept->_objects.push_back(std::move(*it));
            it = src.erase(it);
        } else {
            ++it;
        }
    }
}

void World::DestroyObjectNow(GameObject& o, Scene& scene) {
    // From here on nothing brings the object back to life (detaching it from a hidden parent
    // below would otherwise show it again).
    o._pendingDestroy = true;
    // Children first.
    while (o.Node().ChildCount() > 0) {
        GameObject& child = o.Node().Child(o.Node().ChildCount() - 1)->Owner();
        DestroyObjectNow(child, scene);
    }
    for (auto& c : o._components) {
        DisableComponent(*c);
        StopSequences(*c, {}, true);
    }
    for (auto& c : o._components)
        if (c->_awoken) Guarded("OnDestroy", [&] { c->OnDestroy(); });
    o.Node().SetParent(nullptr, false);
    _destroyQueue.erase(std::remove(_destroyQueue.begin(), _destroyQueue.end(), &o),
                        _destroyQueue.end());
    if (_pressedObject == &o) _pressedObject = nullptr;
    auto& v = scene._objects;
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == &o; });
    if (it != v.end()) v.erase(it);
}

void World::DestroyScene(Scene& scene) {
    _unloadingScene = true;
    // Roots in reverse creation order; each takes its subtree.
    while (!scene._objects.empty()) {
        GameObject* last = nullptr;
        for (auto it = scene._objects.rbegin(); it != scene._objects.rend(); ++it)
            if (!(*it)->Node().Parent()) {
                last = it->get();
                break;
            }
        if (!last) last = scene._objects.back().get();
        DestroyObjectNow(*last, scene);
    }
    _unloadingScene = false;
}

void World::ActivateScene(std::unique_ptr<Scene> scene) {
    if (_active) DestroyScene(*_active);
    _active = std::move(scene);
    _physicsAccumulator = 0;
    if (_atlas) _atlas->SceneStarted(device);
    for (auto& o : _active->_objects) o->_scene = _active.get();
    // Awake may move objects out of the scene (kept across loads) or destroy them: walk a copy.
    std::vector<GameObject*> roots;
    for (auto& o : _active->_objects)
        if (!o->Node().Parent() && o->_activeSelf) roots.push_back(o.get());
    for (GameObject* o : roots)
        if (!o->_pendingDestroy) NotifyActive(*o, true);
    if (traceWriter) trace::Event("scene", {{"load", std::string_view(_active->Name())}});
    auto handlers = loadedHandlers;  // a handler may remove itself
    for (auto& h : handlers) Guarded("sceneLoaded", [&] { h.first(h.second, *_active); });
}

// ---------------------------------------------------------------------------------------------
// Frame

void World::SetInput(const InputFrame& in) {
    _input = in;
}

void World::Frame(float realDelta) {
    const auto frameStart = std::chrono::steady_clock::now();
    ProcessPendingLoad();
    if (!fatalError.empty()) return;

    ++frameCount;
    unscaledDeltaTime = realDelta;
    deltaTime = realDelta * timeScale;
    realTime += realDelta;
    gameTime += deltaTime;

    pointerHeld = _input.pointerHeld;
    pointerPressed = _input.pointerPressed || (pointerHeld && !_prevHeld);
    pointerReleased = _input.pointerReleased || (!pointerHeld && _prevHeld);
    _prevHeld = pointerHeld;
    pointerScreen = _input.pointerScreen;
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) keysPressed[k] = _input.keys[k];

    const auto workStart = std::chrono::steady_clock::now();
    RunStarts();
    DeliverPointer();
    RunUpdates();
    for (OverlayLayer* o : overlays) Guarded("ui", [&] { o->Frame(); });
    RunPhysics();
    RunSequences();
    for (TrailRenderer* t : trails)
        if (t->IsActiveAndEnabled()) t->Sample(gameTime);
    if (frameWorkMs.size() < kFrameWorkKept)
        frameWorkMs.push_back(
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - workStart)
                .count());
    if (!_config.headless) Render();
    // Pages decoded in the background become textures one a frame, before they are seen;
    // pages not drawn lately make room when the atlas is over its budget.
    if (_atlas && device) _atlas->Pump(*device, realTime);
    if (frameWholeMs.size() < kFrameWorkKept)
        frameWholeMs.push_back(
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - frameStart)
                .count());
    FlushDestroyed();
    // Edge events of the input are consumed by this frame.
    _input.pointerPressed = _input.pointerReleased = false;
    for (bool& k : _input.keys) k = false;
}

void World::ProcessPendingLoad() {
    if (_pendingLoad.empty()) return;
    std::string name = std::move(_pendingLoad);
    _pendingLoad.clear();
    std::string error;
    if (!runtime::LoadSceneNow(name, &error)) fatalError = error;
}

void World::RunStarts() {
    // Starting may enable more components; take them in rounds. The two lists trade places and
    // keep their capacity, so that objects shown during play do not allocate here.
    while (!_pendingStart.empty()) {
        _startBatch.swap(_pendingStart);
        for (Component* c : _startBatch) {
            if (c->_started || !c->IsActiveAndEnabled()) continue;
            c->_started = true;
            Guarded("Start", [&] { c->Start(); });
        }
        _startBatch.clear();
    }
}

void World::DeliverPointer() {
    if (pointerPressed) {
        bool taken = false;
        for (auto it = overlays.rbegin(); it != overlays.rend() && !taken; ++it)
            taken = (*it)->TakePress(pointerScreen);
        _pressedObject = nullptr;
        _pressDragging = false;
        if (!taken) {
            if (Collider2D* target = PressTarget(pointerScreen)) {
                GameObject& o = target->Owner();
                _pressedObject = &o;
                for (auto& c : o._components)
                    if ((c->Type().hooks & kHookPointer) && c->IsActiveAndEnabled())
                        Guarded("press", [&] { c->PointerPress(); });
            }
        }
        return;  // the press frame is not a drag frame
    }
    if (pointerHeld && _pressedObject && !_pressedObject->_pendingDestroy) {
        GameObject& o = *_pressedObject;
        for (auto& c : o._components)
            if ((c->Type().hooks & kHookPointer) && c->IsActiveAndEnabled())
                Guarded("drag", [&] { c->PointerDrag(); });
    }
    if (!pointerHeld) _pressedObject = nullptr;
}

void World::RunUpdates() {
    // Index loop: an update may enable or disable components (the lists change under us).
    for (size_t i = 0; i < _updates.size(); ++i) {
        Component* c = _updates[i];
        if (!c->_started) continue;  // enabled during this frame: first update next frame
        Guarded("Update", [&] { c->Update(); });
    }
}

// Frame times and wait lengths are floats: three frames of 0.1 add up to a little less than 0.3
// does as a float. A microsecond of slack lets a wait of whole frames end on its last frame.
constexpr double kWaitTolerance = 1e-6;

void World::RunSequences() {
    for (size_t i = 0; i < _sequences.size(); ++i) {
        RunningSequence& s = _sequences[i];
        if (!s.handle || s.startedFrame == frameCount) continue;
        auto& p = s.handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                ready = true;
                break;
            case WaitKind::GameSeconds:
                ready = gameTime >= p.until - kWaitTolerance;
                break;
            case WaitKind::RealSeconds:
                ready = realTime >= p.until - kWaitTolerance;
                break;
            case WaitKind::Until:
                ready = p.condition(p.conditionArg);
                break;
        }
        if (!ready) continue;
        p.wait = WaitKind::None;
        Sequence::Handle h = s.handle;
        _runningSequence = h;
        _runningStopped = false;
        h.resume();  // may start or stop sequences: `s` may dangle after this
        _runningSequence = {};
        if (h.promise().failure) {
            try {
                std::rethrow_exception(h.promise().failure);
            } catch (const std::exception& e) {
                ReportFailure("sequence", e.what());
            } catch (...) {
                ReportFailure("sequence", "unknown failure");
            }
            h.promise().failure = nullptr;
        }
        if (_runningStopped) {
            h.destroy();  // stopped from inside its own step: destroyed now that it is suspended
        } else if (h.done()) {
            for (auto& r : _sequences)
                if (r.handle == h) r.handle = {};
            h.destroy();
        }
    }
    _sequences.erase(std::remove_if(_sequences.begin(), _sequences.end(),
                                    [](const RunningSequence& r) { return !r.handle; }),
                     _sequences.end());
}

void World::StartSequence(Component& owner, const char* name, Sequence seq) {
    Sequence::Handle h = seq.Release();
    if (!h) return;
    if (h.promise().failure) {
        std::exception_ptr f = h.promise().failure;
        h.destroy();
        std::rethrow_exception(f);  // the first step failed: it ends the starting operation
    }
    if (h.done()) {
        h.destroy();
        return;
    }
    if (!owner.Owner().ActiveInHierarchy()) {
        // Sequences run only on shown objects. Dropping one silently hides a scene mistake (the
        // rest of the sequence never happens), so it is said once, where it happens.
        h.destroy();
        Log(std::string("Sequence \"") + name + "\" of " + owner.Type().name +
            " on hidden object \"" + owner.Owner().Path() +
            "\" stopped after its first step; start it on an object that is shown");
        return;
    }
    _sequences.push_back({&owner, name, h, frameCount});
}

void World::StopSequences(Component& owner, std::string_view name, bool all) {
    for (auto& s : _sequences) {
        if (!s.handle || s.owner != &owner) continue;
        if (!all && name != s.name) continue;
        // The sequence running right now cannot be destroyed under its own feet: it is taken
        // off the list and destroyed once its step returns.
        if (s.handle == _runningSequence)
            _runningStopped = true;
        else
            s.handle.destroy();
        s.handle = {};
    }
}

void World::FlushDestroyed() {
    while (!_destroyQueue.empty()) {
        GameObject* o = _destroyQueue.back();
        Scene* scene = o->_scene;
        if (!scene) {
            _destroyQueue.pop_back();
            continue;
        }
        DestroyObjectNow(*o, *scene);
    }
}

void World::ReportFailure(std::string_view where, std::string_view what) {
    std::string line = "failure in " + std::string(where) + ": " + std::string(what);
    Log(line);
    if (traceWriter) trace::Event("error", {{"text", std::string_view(line)}});
}

// ---------------------------------------------------------------------------------------------
// Colliders

uint32_t World::AddCollider(Collider2D* c) {
    uint32_t slot;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
        _colliders[slot] = c;
    } else {
        slot = static_cast<uint32_t>(_colliders.size());
        _colliders.push_back(c);
    }
    return slot;
}

void World::RemoveCollider(Collider2D* c) {
    uint32_t slot = c->Slot();
    if (slot < _colliders.size() && _colliders[slot] == c) {
        // The colliders it overlapped at the last step hear the end now, while it can still be
        // named: it will not be there at the next step to be diffed. (A scene being unloaded as
        // a whole tells nobody.) Its slot must not inherit its overlaps.
        _endScratch.clear();
        for (const physics::ShapePair& p : _prevTouching)
            if (p.a == slot || p.b == slot) _endScratch.push_back(p.a == slot ? p.b : p.a);
        std::erase_if(_prevTouching,
                      [&](const physics::ShapePair& p) { return p.a == slot || p.b == slot; });
        _physics->Remove(slot);
        if (!_unloadingScene)
            for (uint32_t other : _endScratch)
                if (Collider2D* o = ColliderAt(other)) DeliverTrigger(*o, *c, TriggerPhase::End);
        _colliders[slot] = nullptr;
        _freeSlots.push_back(slot);
    }
}

}  // namespace salon
