/*
 * Owns the single world of the process and offers free functions that act on it. Create builds the
 * world and Destroy drops it; between the two, scenes are loaded, input and frames are passed in
 * and state is read back. A scene load goes from name to file path to text to a finished Scene,
 * and only a finished one is activated. Invoke and DeliverHostMessage both reach a component
 * method by its name, calling StartPending first and then running the method inside Guarded.
 * Functions with an error parameter return false or null on failure.
 */
#include "platform/Runtime.h"

#include <memory>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Trace.h"
#include "platform/backends/RenderDevice.h"
#include "platform/runtime/Internal.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"

namespace salon {

namespace {
// Set by Create and cleared by Destroy; Exists reports on this pointer alone.
std::unique_ptr<World> g_world;
}  // namespace

namespace runtime {

bool Create(const RuntimeConfig& config, std::string* error) {
    // A second Create is refused before anything is touched, so the running world and the statics
    // of its types stay as they are.
    if (g_world) {
        *error = "the runtime exists already";
        return false;
    }
    // Statics of component types outlive a world. They are reset before the new one is built, or a
    // Create after Destroy would start with values from the previous run. The hook is null for
    // types that have nothing to reset.
    for (const TypeInfo* t : types::All())
        if (t->resetStatics) t->resetStatics();
    g_world = std::make_unique<World>(config);
    // The interface pass exists from the start: a scene may draw only immediate-mode UI.
    EnsureUiLayer();
    return true;
}

void Destroy() {
    g_world.reset();
}
bool Exists() {
    return g_world != nullptr;
}

bool LoadSceneFromText(std::string_view name, std::string_view json, std::string_view fileLabel,
                       std::string* error) {
    World& w = World::Get();
    auto scene =
        LoadSceneObjects(w, std::string(name), std::string(json), std::string(fileLabel), error);
    // On failure the loader has filled *error and ActivateScene is not reached, so a half-built
    // scene never becomes active.
    if (!scene) return false;
    w.ActivateScene(std::move(scene));
    return true;
}

bool LoadSceneNow(std::string_view name, std::string* error) {
    World& w = World::Get();
    // A name ending in ".json" is a file path (fixture scenes of the tests); the scene is then
    // named after the file.
    std::string n(name);
    std::string rel, path, sceneName = n;
    // The length test comes first because size() - 5 would wrap for shorter names. A bare ".json"
    // also fails it and is looked up under scenes/.
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) {
        rel = path = n;
        size_t slash = n.find_last_of('/');
        // For "data/rooms/hall.json" the last slash is at 10, which leaves "hall.json", and
        // dropping five characters gives "hall". Without a slash the whole name is used.
        sceneName = n.substr(slash == std::string::npos ? 0 : slash + 1);
        sceneName.resize(sceneName.size() - 5);
    } else {
        // "hall" becomes "scenes/hall.json". This relative form is also the label for the loader,
        // which compares it with the names of included files to find cycles.
        rel = "scenes/" + n + ".json";
        path = w.AssetPath(rel);
    }
    std::string text;
    if (!files::ReadAll(path, &text)) {
        *error = rel + ": no such scene file";
        return false;
    }
    return LoadSceneFromText(sceneName, text, rel, error);
}

void SetInput(const InputFrame& input) {
    World::Get().SetInput(input);
}
void Frame(float realDelta) {
    World::Get().Frame(realDelta);
}

void SetScreenSize(int width, int height) {
    World& w = World::Get();
    w.screenWidth = width;
    w.screenHeight = height;
}

RenderDevice* Device() {
    return World::Get().device;
}
void SetDevice(RenderDevice* device) {
    World::Get().device = device;
}

const Sprite* LoadSprite(const std::string& name, std::string* error) {
    return World::Get().LoadSprite(name, error);
}
int32_t SpriteTexture(const Sprite& sprite) {
    return World::Get().SpriteTexture(sprite);
}

std::string DumpState() {
    return DumpWorldState(World::Get());
}

// Refers to a vector inside the world, so the reference must not be kept past Destroy.
const std::vector<float>& FrameWorkTimes() {
    return World::Get().frameWorkMs;
}

const std::vector<float>& FrameWholeTimes() {
    return World::Get().frameWholeMs;
}

const std::string& FatalError() {
    return World::Get().fatalError;
}
bool QuitRequested() {
    return World::Get().quitRequested;
}
void RequestQuit() {
    World::Get().quitRequested = true;
}

bool Invoke(std::string_view type, std::string_view operation, std::string_view arg,
            std::string* error) {
    const TypeInfo* info = types::Find(type);
    if (!info) {
        *error = "no component type " + std::string(type);
        return false;
    }
    const MethodDesc* m = info->FindMethod(operation);
    if (!m) {
        *error = std::string(type) + " has no operation " + std::string(operation);
        return false;
    }
    Component* target = nullptr;
    // The first component that FindAll yields receives the call; further ones of the same type are
    // not called.
    for (Component* c : scenes::FindAll(*info, true)) {
        target = c;
        break;
    }
    if (!target) {
        *error = "no loaded component of type " + std::string(type);
        return false;
    }
    MethodArg a;
    // The raw text is stored for every kind, which is why the String case below has nothing left
    // to do.
    a.s = arg;
    switch (m->arg) {
        case ArgKind::None:
            if (!arg.empty()) {
                *error = std::string(operation) + " takes no argument";
                return false;
            }
            break;
        case ArgKind::Int:
            if (!TryParseIntStrict(arg, &a.i)) {
                *error = std::string(operation) + " needs a whole number";
                return false;
            }
            break;
        case ArgKind::Bool:
            if (arg == "true" || arg == "1")
                a.b = true;
            else if (arg == "false" || arg == "0")
                a.b = false;
            else {
                *error = std::string(operation) + " needs true or false";
                return false;
            }
            break;
        case ArgKind::Float: {
            double d;
            if (!TryParseDecimalEnUS(arg, &d)) {
                *error = std::string(operation) + " needs a number";
                return false;
            }
            a.f = static_cast<float>(d);
            break;
        }
        case ArgKind::Enum: {
            const EnumInfo* e = m->enumInfo();
            // The name is tried first, then a whole number. Either way the value must still pass
            // Allows below.
            if (!e->Parse(arg, &a.i) && !TryParseIntStrict(arg, &a.i)) {
                *error = std::string(operation) + " needs a " + e->typeName + " name";
                return false;
            }
            break;
        }
        case ArgKind::String:
            break;
    }
    if ((m->arg == ArgKind::Int || m->arg == ArgKind::Enum) && !m->Allows(a.i)) {
        *error = std::string(type) + "." + std::string(operation) + " takes " + m->AllowedText() +
                 ", not " + std::string(arg);
        return false;
    }
    // True from here on means that the operation was called. What happens inside Guarded does not
    // change the result.
    World::Get().StartPending();
    World::Get().Guarded("invoke", [&] { m->invoke(target, a); });
    return true;
}

double GameTime() {
    return World::Get().gameTime;
}
double RealTime() {
    World* w = World::TryGet();
    // Reads 0 when there is no world, unlike GameTime, which goes through Get.
    return w ? w->realTime : 0.0;
}
void SetTimeScale(float scale) {
    // Negative scales become 0, so -0.5 stops scaled time instead of running it backwards.
    World::Get().timeScale = scale < 0 ? 0 : scale;
}

bool Screenshot(const std::string& path, std::string* error) {
    World& w = World::Get();
    if (!w.device) {
        *error = "screenshot: this run has no drawing device";
        return false;
    }
    // The request applies to the next frame, so it has to precede RenderNow; SavePng then writes
    // that frame.
    w.device->KeepNextFrame();
    w.RenderNow();
    std::string why;
    if (!w.device->SavePng(path, &why)) {
        *error = "screenshot: " + why;
        return false;
    }
    return true;
}

void DeliverHostMessage(std::string_view object, std::string_view method, std::string_view text) {
    World& w = World::Get();
    if (trace::Enabled()) trace::Event("hostMessage", {{"method", method}, {"text", text}});
    GameObject* target = nullptr;
    w.ForEachObject([&](GameObject& o) {
        // ForEachObject offers no early exit here, so the null test keeps the first match. Objects
        // waiting for destruction are passed over even if their name fits.
        if (!target && !o.PendingDestroy() && o.Name() == object) target = &o;
    });
    if (!target) {
        Log("host message " + std::string(method) + " for unknown object " + std::string(object) +
            " ignored");
        return;
    }
    for (auto& c : target->Components()) {
        const MethodDesc* m = c->Type().FindMethod(method);
        // A method of the right name with another argument kind does not end the search; a later
        // component may still take the text.
        if (!m || m->arg != ArgKind::String) continue;
        MethodArg a;
        a.s = text;
        Component* comp = c.get();
        w.StartPending();
        w.Guarded("host message", [&] { m->invoke(comp, a); });
        // One receiver per message. Returning here also means the loop does not go on over a
        // component list that the handler may have changed.
        return;
    }
    Log("host message " + std::string(method) + " has no receiver on " + std::string(object) +
        "; ignored");
}

// Names match exactly, with only R accepted in both cases: "escape" gives false and leaves *key
// untouched.
bool KeyFromName(std::string_view name, Key* key) {
    static const std::pair<const char*, Key> keys[] = {
        {"R", Key::R},         {"r", Key::R},           {"Escape", Key::Escape},
        {"Space", Key::Space}, {"Return", Key::Return}, {"F1", Key::F1}};
    for (auto& [n, k] : keys)
        if (name == n) {
            *key = k;
            return true;
        }
    return false;
}

void SetTraceWriter(std::function<void(std::string_view line)> writer) {
    World::Get().traceWriter = std::move(writer);
}

}  // namespace runtime

}  // namespace salon
