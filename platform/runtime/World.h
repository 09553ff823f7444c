// Read this first.
// World is the runtime's state: loaded scenes, the component lists each frame phase walks,
// colliders, cameras, renderers, timed sequences, time and input. One World exists while the
// runtime does (World::Get()); it owns every scene and asset, and holds the backends it is given.
// It is internal to platform/ (this folder, platform/runtime/, holds the runtime's insides):
// game code never includes it and uses the facility headers (platform/GameObject.h, Input.h,
// Time.h, Sequence.h, ...); backends never include it and get what they need (a clock, a
// device) from the application. Writing a component needs nothing here: see docs/developing.md
// and its compiled example, examples/CrossingCounter.
// Where the runtime's work is done (in this folder unless named):
//   World.cpp          objects and components, their lifecycle, the frame in its fixed order
//                      (input, starts, pointer, updates, interface, physics steps, sequences,
//                      draw), the collider registry
//   Picking.cpp        the collider under a press, the main camera, a button's screen point
//   WorldPhysics.cpp   colliders pushed into the trigger engine; trigger begin / continue / end
//   WorldRender.cpp    cameras and drawing in sorting order
//   WorldHiding.cpp    what a camera need not draw, hidden behind an opaque sprite
//   Runtime.cpp        what the application and tests drive (platform/Runtime.h)
//   Assets.cpp         sprites, text resources and audio clips (SpriteFile, AudioFile,
//                      SpriteAtlas read their files)
//   SceneLoader.cpp    scene JSON to objects, through each component's reflection (Reflect.h)
//   StateDump.cpp      the state dump and trace lines
//   Internal.h         what these files call across each other
//   platform/*.cpp     the facilities game code calls (Time.cpp, Input.cpp, Scene.cpp, ...)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/SpriteRenderer.h"
#include "platform/TrailRenderer.h"
#include "platform/WorldDrawable.h"
#include "platform/backends/box2d/TriggerWorld.h"
#include "platform/runtime/SpriteAtlas.h"

namespace salon {

// A screen-space press taker (the UI toolkit): asked first when the pointer goes down; a press it
// takes does not reach world colliders. Draw is called after the world cameras each frame.
struct RenderVertex;

class OverlayLayer {
public:
    virtual ~OverlayLayer() = default;
    virtual bool TakePress(Vector2 screen) = 0;
    virtual void Frame() = 0;  // per-frame work after updates (hover, held, releases)
    virtual void Draw() = 0;
};

class World {
public:
    explicit World(const RuntimeConfig& config);
    ~World();

    static World& Get() { return *_instance; }
    static World* TryGet() { return _instance; }

    const RuntimeConfig& Config() const { return _config; }

    // ---- objects and lifecycle
    GameObject* CreateObject(std::string name);  // unattached; the loader adds it to a scene
    uint32_t NextComponentIndex() { return _nextComponentIndex++; }
    void ActivateScene(std::unique_ptr<Scene> scene);  // replaces the active scene
    void OnHierarchyActiveChanged(GameObject& root);
    void OnComponentEnabledChanged(Component& c);
    void DestroyLater(GameObject& object);
    void KeepAcrossLoads(GameObject& object);
    Scene* ActiveScene() { return _active.get(); }
    Scene& KeptScene() { return *_kept; }
    void RequestLoad(std::string name) { _pendingLoad = std::move(name); }
    template <class F>
    void ForEachObject(F&& f) const {
        for (auto& o : _kept->_objects) f(*o);
        if (_active)
            for (auto& o : _active->_objects) f(*o);
    }

    // ---- frame
    void Frame(float realDelta);
    // Draws the current state (headless runs draw only when a screenshot asks).
    void RenderNow() { Render(); }
    std::vector<bool (*)(GameObject&, Vector2*)> screenPointResolvers;
    void SetInput(const InputFrame& in);
    const InputFrame& Input() const { return _input; }
    bool pointerPressed = false, pointerHeld = false, pointerReleased = false;
    Vector2 pointerScreen;
    bool keysPressed[static_cast<int>(Key::Count)] = {};

    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    double gameTime = 0, realTime = 0;
    uint64_t frameCount = 0;
    int screenWidth = 1920, screenHeight = 1080;
    // The game's own work of each frame (starts, presses, updates, overlays, physics steps,
    // sequences, trails; not the drawing) in milliseconds, for the first kFrameWorkKept frames.
    static constexpr size_t kFrameWorkKept = 1u << 15;
    std::vector<float> frameWorkMs;
    // The whole of each frame in milliseconds: a pending scene load, the work, the drawing and
    // presenting, the atlas's uploads; for the same frames.
    std::vector<float> frameWholeMs;

    // ---- the boundary: runs `f`, and reports a failure escaping it without stopping the run
    template <class F>
    void Guarded(const char* where, F&& f);
    void ReportFailure(std::string_view where, std::string_view what);
    // Starts what was enabled since the last frame, before a call from outside between frames (a
    // script's invoke, a host message): such a call then finds the scene started, as a press on a
    // button always does, since a button can be pressed only once it has been drawn.
    void StartPending() { RunStarts(); }

    // ---- components by role
    std::vector<Camera*> cameras;
    std::vector<SpriteRenderer*> sprites;
    std::vector<TrailRenderer*> trails;
    std::vector<WorldDrawable*> drawables;  // trails, particle emitters
    uint32_t NextDrawIndex() { return _nextComponentIndex++; }
    Camera* MainCamera() const;
    physics::TriggerWorld& Physics() { return *_physics; }
    uint32_t AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    Collider2D* ColliderAt(uint32_t slot) const {
        return slot < _colliders.size() ? _colliders[slot] : nullptr;
    }
    Collider2D* PointQuery(Vector2 world);
    // Frontmost collider under a screen point, through the camera that draws it.
    Collider2D* PressTarget(Vector2 screen);

    // ---- sequences
    void StartSequence(Component& owner, const char* name, Sequence seq);
    void StopSequences(Component& owner, std::string_view name, bool all);

    // ---- assets
    const Sprite* LoadSprite(const std::string& name, std::string* error);
    // The texture to draw a sprite with: an atlas sprite's page is loaded here if it is not yet.
    int32_t SpriteTexture(const Sprite& s);
    // The sprite atlas in use (null without atlases, or before the first sprite).
    const SpriteAtlas* Atlas() const { return _atlas.get(); }
    const TextAsset* LoadText(const std::string& name, std::string* error);
    const AudioClip* LoadClip(const std::string& name, std::string* error);
    std::string AssetPath(const std::string& relative) const;
    // A path under the build's asset products (RuntimeConfig::builtAssetRoot).
    std::string BuiltAssetPath(const std::string& relative) const;

    // ---- scene loaded handlers
    std::vector<std::pair<scenes::LoadedHandler, void*>> loadedHandlers;

    // ---- overlays (UI toolkit) and extra per-frame services registered by backends
    std::vector<OverlayLayer*> overlays;
    // Enabled components that have a Gui hook, in enable order; the UI toolkit runs them on every
    // interface pass (RunGui skips those not started yet). The list may change during a pass.
    const std::vector<Component*>& GuiComponents() const { return _gui; }
    static void RunGui(Component& c) {
        if (c._started) c.Gui();
    }

    RenderDevice* device = nullptr;
    std::string fatalError;
    bool quitRequested = false;
    std::function<void(std::string_view)> traceWriter;

    // Sorting-order of the sprite drawn on an object, for picking the frontmost collider.
    static int32_t DrawOrderOf(const GameObject& o, bool* hasSprite);

private:
    void NotifyActive(GameObject& o, bool active);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AwakeComponent(Component& c);
    void DestroyObjectNow(GameObject& o, Scene& scene);
    void DestroyScene(Scene& scene);
    void RunStarts();
    void DeliverPointer();
    void RunUpdates();
    void RunPhysics();
    void PhysicsStep();
    enum class TriggerPhase : uint8_t { Begin, Continue, End };
    void DeliverTrigger(Collider2D& self, Collider2D& other, TriggerPhase phase);
    void RunSequences();
    void Render();
    void EnsureRaster(Sprite& sprite, const Vector2 corners[4]);
    bool DrawsOutline(const Sprite& s) const;
    void FlushDestroyed();
    void ProcessPendingLoad();
    void RemoveFromLists(Component& c);

    static World* _instance;
    RuntimeConfig _config;
    InputFrame _input;
    bool _prevHeld = false;
    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _kept;
    std::string _pendingLoad;
    uint32_t _nextObjectId = 1;
    uint32_t _nextComponentIndex = 0;
    std::vector<Component*> _updates;
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _startBatch;  // the round of starts being run
    std::vector<Component*> _gui;
    std::vector<GameObject*> _destroyQueue;
    std::unique_ptr<physics::TriggerWorld> _physics;
    std::vector<Collider2D*> _colliders;  // by slot; null for free slots
    std::vector<uint32_t> _freeSlots;
    std::vector<physics::ShapePair> _prevTouching;
    std::vector<physics::ShapePair> _scratchPairs;
    std::vector<uint32_t> _endScratch;  // slots a removed collider overlapped
    bool _unloadingScene = false;
    float _physicsAccumulator = 0;
    Component* _pressOwnerObjectComponent = nullptr;
    GameObject* _pressedObject = nullptr;
    bool _pressDragging = false;

    struct RunningSequence {
        Component* owner;
        const char* name;
        Sequence::Handle handle;
        uint64_t startedFrame;
    };
    std::vector<RunningSequence> _sequences;
    Sequence::Handle _runningSequence;  // the one resumed right now, if any
    bool _runningStopped = false;       // it was stopped from inside its step

    std::unordered_map<std::string, std::unique_ptr<Sprite>> _spriteAssets;
    std::unique_ptr<SpriteAtlas> _atlas;
    std::unordered_map<std::string, std::unique_ptr<TextAsset>> _textAssets;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> _clipAssets;

    struct DrawItem {
        int32_t order;
        uint32_t index;
        SpriteRenderer* renderer;
        WorldDrawable* drawable;
    };
    std::vector<DrawItem> _drawItems;

    // One camera's drawing in a frame: where it draws and which of _drawItems it draws.
    struct CameraDraw {
        Camera* camera = nullptr;
        CameraProjection view;
        int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // pixels, top-left origin
        size_t firstItem = 0;  // the items before it are hidden behind an opaque sprite
        bool covered = false;  // an opaque sprite fills the whole clip rectangle
        bool hidden = false;   // a later covered camera paints over all this one draws
    };
    static constexpr size_t kMostCameras = 64;
    // Marks what this frame's cameras need not draw, as nothing of it would show (WorldHiding.cpp).
    void HideCoveredDraws(CameraDraw* cams, size_t n);
    bool CoversCamera(const DrawItem& item, const CameraDraw& cam);
    // Whether a sprite's draw comes out opaque: an opaque picture drawn from its atlas page itself
    // (not the page's preview, whose pixels at a sprite's border mix with the gap around it),
    // tinted with full alpha.
    bool DrawsOpaque(const SpriteRenderer& r) const;
    static void SpriteCorners(const SpriteRenderer& r, int copy, Vector3* corners);

    friend class Component;
};

// Stable insertion sort of a few cameras by depth; std::stable_sort would ask for a buffer.
inline void SortCamerasByDepth(Camera** cams, size_t n, bool descending) {
    for (size_t i = 1; i < n; ++i) {
        Camera* c = cams[i];
        size_t j = i;
        while (j > 0 &&
               (descending ? cams[j - 1]->depth < c->depth : cams[j - 1]->depth > c->depth)) {
            cams[j] = cams[j - 1];
            --j;
        }
        cams[j] = c;
    }
}

template <class F>
void World::Guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ReportFailure(where, e.what());
    }
}

}  // namespace salon
