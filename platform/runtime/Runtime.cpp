#include "platform/Runtime.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Trace.h"
#include "platform/backends/RenderDevice.h"
#include "platform/runtime/SpriteFile.h"
#include "platform/runtime/SvgHeader.h"
#include "platform/runtime/UiLayer.h"
#include "platform/runtime/World.h"

namespace salon {

std::unique_ptr<Scene> LoadSceneObjects(World& world, const std::string& name,
                                        const std::string& text, const std::string& label,
                                        std::string* error);
std::string DumpWorldState(World& world);
void WriteTraceEvent(World& world, const char* kind, std::initializer_list<TraceField> fields);

namespace {
std::unique_ptr<World> g_world;
}  // namespace

// ---------------------------------------------------------------------------------------------
// Assets

std::string World::AssetPath(const std::string& relative) const {
    std::string root =
        _config.assetRoot.empty() ? std::string(SALON_SOURCE_DIR) + "/assets" : _config.assetRoot;
    return root + "/" + relative;
}

std::string World::BuiltAssetPath(const std::string& relative) const {
    std::string root = _config.builtAssetRoot.empty() ? std::string(SALON_BUILT_ASSETS_DIR)
                                                      : _config.builtAssetRoot;
    return root + "/" + relative;
}

const Sprite* World::LoadSprite(const std::string& name, std::string* error) {
    auto it = _spriteAssets.find(name);
    if (it != _spriteAssets.end()) return it->second.get();
    auto s = std::make_unique<Sprite>();
    s->_name = name;
    if (!ReadSpriteFile(name, AssetPath("sprites/" + name + ".svg"),
                        AssetPath("sprites/" + name + ".png"), s.get(), error))
        return nullptr;
    if (_config.spriteAtlases) {
        // The density tier is chosen once, for the screen the run starts with.
        if (!_atlas) {
            auto atlas = std::make_unique<SpriteAtlas>();
            const int tier = SpriteAtlas::TierFor(screenHeight);
            if (!atlas->Open(BuiltAssetPath("atlases/" + std::to_string(tier)), error)) {
                *error = "sprite \"" + name + "\": " + *error;
                return nullptr;
            }
            _atlas = std::move(atlas);
        }
        if (!_atlas->Fill(*s, error)) {
            *error = "sprite \"" + name + "\": " + *error;
            return nullptr;
        }
        // Drawn every frame in a window: decode its page in the background now. Headless runs
        // draw only for screenshots, which load the pages they show.
        if (device && !_config.headless) _atlas->Prefetch(*s, *device);
        return _spriteAssets.emplace(name, std::move(s)).first->second.get();
    }
    if (device) {
        // Rasterised once at the size the main view needs (the game's cameras show 10 units of
        // height); the device caches by size.
        float ppu = static_cast<float>(screenHeight) / 10.0f;
        int pw, ph;
        SpriteTextureSize(s->_size, ppu, &pw, &ph);
        std::string why;
        s->_texture = device->LoadImage(s->_path, pw, ph, &why);
        s->_texturePixels = device->TextureSize(s->_texture);
        if (s->_texture == kNoTexture) {
            *error = "sprite \"" + name + "\": " + why;
            return nullptr;
        }
    }
    return _spriteAssets.emplace(name, std::move(s)).first->second.get();
}

int32_t World::SpriteTexture(const Sprite& s) {
    if (s._texture != kNoTexture || !_atlas || !device) return s._texture;
    return _atlas->Require(s, *device);
}

const TextAsset* World::LoadText(const std::string& name, std::string* error) {
    auto it = _textAssets.find(name);
    if (it != _textAssets.end()) return it->second.get();
    auto t = std::make_unique<TextAsset>();
    t->_name = name;
    if (!files::ReadAll(AssetPath(name), &t->_text)) {
        *error = "text resource \"" + name + "\": cannot read " + AssetPath(name);
        return nullptr;
    }
    return _textAssets.emplace(name, std::move(t)).first->second.get();
}

const AudioClip* World::LoadClip(const std::string& name, std::string* error) {
    auto it = _clipAssets.find(name);
    if (it != _clipAssets.end()) return it->second.get();
    auto c = std::make_unique<AudioClip>();
    c->_name = name;
    std::string data;
    std::string wav = AssetPath("audio/" + name + ".wav"),
                ogg = AssetPath("audio/" + name + ".ogg");
    if (files::ReadAll(wav, &data)) {
        c->_path = wav;
        // Length from the RIFF header: the silent backend plays each clip for its real length.
        if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 ||
            data.compare(8, 4, "WAVE") != 0) {
            *error = "audio clip \"" + name + "\": " + wav + " is not a WAV file";
            return nullptr;
        }
        uint32_t byteRate = 0, dataSize = 0;
        for (size_t p = 12; p + 8 <= data.size();) {
            uint32_t size;
            std::memcpy(&size, data.data() + p + 4, 4);
            if (data.compare(p, 4, "fmt ") == 0 && p + 20 <= data.size())
                std::memcpy(&byteRate, data.data() + p + 16, 4);
            if (data.compare(p, 4, "data") == 0) dataSize = size;
            p += 8 + size + (size & 1);
        }
        if (byteRate == 0) {
            *error = "audio clip \"" + name + "\": " + wav + " has no format chunk";
            return nullptr;
        }
        c->_length = static_cast<float>(dataSize) / static_cast<float>(byteRate);
    } else if (files::ReadAll(ogg, &data)) {
        c->_path = ogg;
        c->_length = 1.0f;  // refined by the audio backend when it decodes the clip
    } else {
        *error = "audio clip \"" + name + "\": no file " + wav + " or " + ogg;
        return nullptr;
    }
    return _clipAssets.emplace(name, std::move(c)).first->second.get();
}

// ---------------------------------------------------------------------------------------------
// Trace

namespace trace {
bool Enabled() {
    World* w = World::TryGet();
    return w && w->traceWriter;
}
void Event(const char* kind, std::initializer_list<TraceField> fields) {
    World* w = World::TryGet();
    if (!w || !w->traceWriter) return;
    WriteTraceEvent(*w, kind, fields);
}
}  // namespace trace

// ---------------------------------------------------------------------------------------------

namespace runtime {

bool Create(const RuntimeConfig& config, std::string* error) {
    if (g_world) {
        *error = "the runtime exists already";
        return false;
    }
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
    if (n.size() > 5 && n.compare(n.size() - 5, 5, ".json") == 0) {
        rel = path = n;
        size_t slash = n.find_last_of('/');
        sceneName = n.substr(slash == std::string::npos ? 0 : slash + 1);
        sceneName.resize(sceneName.size() - 5);
    } else {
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

std::string DumpState() {
    return DumpWorldState(World::Get());
}

const std::vector<float>& FrameWorkTimes() {
    return World::Get().frameWorkMs;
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

bool ScreenPointOfObject(std::string_view path, Vector2* screen) {
    World& w = World::Get();
    GameObject* o = scenes::FindObject(path);
    if (!o) return false;
    Vector3 center = o->Node().Position();
    if (auto* box = o->GetComponent<BoxCollider2D>())
        center = o->Node().TransformPoint({box->offset.x, box->offset.y, 0});
    // The topmost camera whose view holds the point draws it.
    Camera* best = nullptr;
    for (Camera* c : w.cameras) {
        if (!c->IsActiveAndEnabled()) continue;
        Vector2 mn, mx;
        c->ViewBounds(&mn, &mx);
        if (center.x < mn.x || center.x > mx.x || center.y < mn.y || center.y > mx.y) continue;
        if (!best || c->depth > best->depth) best = c;
    }
    if (!best) return false;
    Vector3 s = best->WorldToScreenPoint(center);
    *screen = {s.x, s.y};
    return true;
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
    for (Component* c : scenes::FindAll(*info, true)) {
        target = c;
        break;
    }
    if (!target) {
        *error = "no loaded component of type " + std::string(type);
        return false;
    }
    MethodArg a;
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
    World::Get().Guarded("invoke", [&] { m->invoke(target, a); });
    return true;
}

double GameTime() {
    return World::Get().gameTime;
}
double RealTime() {
    return World::Get().realTime;
}
void SetTimeScale(float scale) {
    World::Get().timeScale = scale < 0 ? 0 : scale;
}

bool Screenshot(const std::string& path, std::string* error) {
    World& w = World::Get();
    if (!w.device) {
        *error = "screenshot: this run has no drawing device";
        return false;
    }
    w.RenderNow();
    std::string why;
    if (!w.device->SavePng(path, &why)) {
        *error = "screenshot: " + why;
        return false;
    }
    return true;
}

bool ScreenPointForButton(bool sprite, std::string_view name, Vector2* screen, std::string* error) {
    World& w = World::Get();
    if (sprite) {
        const TypeInfo* button = types::Find("C_Button");
        const FieldDesc* field = button ? button->FindField("nameButton") : nullptr;
        if (!field) {
            *error = "press: this build has no sprite buttons";
            return false;
        }
        bool found = false;
        for (Component* c : scenes::FindAll(*button, false)) {
            if (*static_cast<std::string*>(field->access(c)) != name) continue;
            found = true;
            if (ScreenPointOfObject(c->Owner().Path(), screen)) return true;
        }
        *error = found ? "press: button " + std::string(name) + " is not on any camera"
                       : "press: no shown sprite button named " + std::string(name);
        return false;
    }
    GameObject* target = nullptr;
    w.ForEachObject([&](GameObject& o) {
        if (o.Name() == name &&
            (!target || (!target->ActiveInHierarchy() && o.ActiveInHierarchy())))
            target = &o;
    });
    if (!target || !target->ActiveInHierarchy()) {
        *error = "click: no shown object named " + std::string(name);
        return false;
    }
    for (auto resolver : w.screenPointResolvers)
        if (resolver(*target, screen)) return true;
    if (ScreenPointOfObject(target->Path(), screen)) return true;
    *error = "click: object " + std::string(name) + " is not on screen";
    return false;
}

void AddScreenPointResolver(ScreenPointResolver resolver) {
    World::Get().screenPointResolvers.push_back(resolver);
}

void DeliverHostMessage(std::string_view object, std::string_view method, std::string_view text) {
    World& w = World::Get();
    if (trace::Enabled()) trace::Event("hostMessage", {{"method", method}, {"text", text}});
    GameObject* target = nullptr;
    w.ForEachObject([&](GameObject& o) {
        if (!target && !o.PendingDestroy() && o.Name() == object) target = &o;
    });
    if (!target) {
        Log("host message " + std::string(method) + " for unknown object " + std::string(object) +
            " ignored");
        return;
    }
    for (auto& c : target->Components()) {
        const MethodDesc* m = c->Type().FindMethod(method);
        if (!m || m->arg != ArgKind::String) continue;
        MethodArg a;
        a.s = text;
        Component* comp = c.get();
        w.Guarded("host message", [&] { m->invoke(comp, a); });
        return;
    }
    Log("host message " + std::string(method) + " has no receiver on " + std::string(object) +
        "; ignored");
}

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
