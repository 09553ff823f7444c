// The state dump and the trace lines of the automation contract, written from the reflected
// fields: every field of every component, private ones included.
#include <nlohmann/json.hpp>

#include "platform/AnimationCurve.h"
#include "platform/CameraImageView.h"
#include "platform/Trace.h"
#include "platform/runtime/Internal.h"
#include "platform/runtime/World.h"

namespace salon {

using json = nlohmann::json;

namespace {

json Vec(Vector2 v) {
    return json::array({v.x, v.y});
}
json Vec(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

// Turns the field at `slot` into JSON. The kind alone decides what the untyped pointer is cast to,
// so a FieldType that disagrees with the real field would read memory as the wrong type. Arrays
// recurse with their element type.
json ValueOf(const FieldType& type, const void* slot) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(slot);
        case FieldKind::Int:
            return *static_cast<const int32_t*>(slot);
        case FieldKind::UInt:
            return *static_cast<const uint32_t*>(slot);
        case FieldKind::Float:
            // A NaN or infinite float comes out as null, because JSON has no such numbers and
            // nlohmann writes null for them.
            return *static_cast<const float*>(slot);
        case FieldKind::String:
            return *static_cast<const std::string*>(slot);
        case FieldKind::Vector2:
            return Vec(*static_cast<const Vector2*>(slot));
        case FieldKind::Vector3:
            return Vec(*static_cast<const Vector3*>(slot));
        case FieldKind::Quaternion: {
            auto q = *static_cast<const Quaternion*>(slot);
            return json::array({q.x, q.y, q.z, q.w});
        }
        case FieldKind::Color: {
            auto c = *static_cast<const Color*>(slot);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Enum: {
            int32_t v = type.enumGet(slot);
            const char* n = type.enumInfo()->NameOf(v);
            // A value without a name, such as a combination or a stale number, is written as the
            // integer itself.
            return n ? json(n) : json(v);
        }
        case FieldKind::ObjectRef: {
            const GameObject* o = nullptr;
            // The slot holds either a Transform pointer or a GameObject pointer, and casting to
            // the wrong one would misread it. Both end up as the id of the object, so a reader of
            // the dump sees one form of reference.
            if (type.isTransformRef) {
                auto* t = *static_cast<Transform* const*>(slot);
                o = t ? &t->Owner() : nullptr;
            } else {
                o = *static_cast<GameObject* const*>(slot);
            }
            return o ? json{{"ref", o->Id()}} : json(nullptr);
        }
        case FieldKind::ComponentRef: {
            Component* c = type.componentGet(slot);
            // The owner's id alone would not say which of its components is meant, so the type
            // name goes with it.
            return c ? json{{"ref", c->Owner().Id()}, {"component", c->Type().name}}
                     : json(nullptr);
        }
        case FieldKind::Asset: {
            const void* a = *static_cast<const void* const*>(slot);
            if (!a) return nullptr;
            // A void pointer may only be cast back to the type it came from, so the asset kind has
            // to pick the cast before Name() is called.
            switch (type.assetKind) {
                case AssetKind::Sprite:
                    return static_cast<const Sprite*>(a)->Name();
                case AssetKind::AudioClip:
                    return static_cast<const AudioClip*>(a)->Name();
                case AssetKind::TextAsset:
                    return static_cast<const TextAsset*>(a)->Name();
            }
            return nullptr;
        }
        case FieldKind::Curve: {
            json keys = json::array();
            for (auto& k : static_cast<const AnimationCurve*>(slot)->keys)
                keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
            return keys;
        }
        case FieldKind::Array: {
            json arr = json::array();
            // The array accessors take a non-const pointer; the elements are only read here.
            void* a = const_cast<void*>(slot);
            size_t n = type.arraySize(a);
            for (size_t i = 0; i < n; ++i)
                arr.push_back(ValueOf(*type.element, type.arrayAt(a, i)));
            return arr;
        }
    }
    return nullptr;
}

// Writes the base type's fields before the type's own, all into one flat object. Keys are plain
// field names, so a derived field with the same name as a base field replaces it in the dump.
void FieldsOf(const TypeInfo& type, Component* c, json& out) {
    if (type.base) FieldsOf(*type.base, c, out);
    for (auto& f : type.fields) out[f.name] = ValueOf(*f.type, f.access(c));
}

}  // namespace

// Builds the whole dump in memory and returns it as text. References are written as object ids, to
// be matched against the "id" of the entries under "objects", so cycles between objects cannot
// make the dump recurse.
std::string DumpWorldState(World& w) {
    json root;
    root["frame"] = w.frameCount;
    root["time"] = w.gameTime;
    root["realtime"] = w.realTime;
    root["timeScale"] = w.timeScale;
    root["screen"] = json::array({w.screenWidth, w.screenHeight});
    json scenesList = json::array();
    // The list stays empty, not null, when there is no active scene.
    if (w.ActiveScene()) scenesList.push_back(w.ActiveScene()->Name());
    root["scenes"] = scenesList;

    json statics = json::object();
    // Statics belong to no object, so they are read straight from their address and keyed as
    // "Type.field".
    for (const TypeInfo* t : types::All())
        for (auto& f : t->statics)
            statics[std::string(t->name) + "." + f.name] = ValueOf(*f.type, f.staticAddress);
    root["statics"] = statics;

    json objects = json::array();
    w.ForEachObject([&](GameObject& o) {
        json jo;
        jo["id"] = o.Id();
        jo["name"] = o.Name();
        jo["path"] = o.Path();
        jo["scene"] = o.OwnerScene() ? o.OwnerScene()->Name() : "";
        jo["tag"] = o.Tag();
        jo["activeSelf"] = o.ActiveSelf();
        jo["activeInHierarchy"] = o.ActiveInHierarchy();
        const Transform& t = o.Node();
        jo["position"] = Vec(t.Position());
        jo["localPosition"] = Vec(t.LocalPosition());
        Quaternion q = t.LocalRotation();
        jo["localRotation"] = json::array({q.x, q.y, q.z, q.w});
        jo["localScale"] = Vec(t.LocalScale());
        json comps = json::array();
        for (auto& c : o.Components()) {
            json fields = json::object();
            // Refresh has to come before FieldsOf, so that the dump shows the fields as Refresh
            // leaves them.
            if (auto* view = dynamic_cast<CameraImageView*>(c.get())) view->Refresh();
            FieldsOf(c->Type(), c.get(), fields);
            // Added after the reflected fields, so it would win over a field that is also named
            // "touching".
            if (auto* col = dynamic_cast<Collider2D*>(c.get()))
                fields["touching"] = col->TouchingObjectIds();
            // Three two-element lists that each begin with a string: nlohmann makes an object of
            // that shape, not an array.
            comps.push_back(
                {{"type", c->Type().name}, {"enabled", c->Enabled()}, {"fields", fields}});
        }
        jo["components"] = comps;
        objects.push_back(jo);
    });
    root["objects"] = objects;
    return root.dump(1);
}

// Builds one event and hands it to the world's trace writer. The frame and kind go in first, so a
// field using either key would overwrite it.
void WriteTraceEvent(World& w, const char* kind, std::initializer_list<TraceField> fields) {
    json j;
    j["frame"] = w.frameCount;
    j["kind"] = kind;
    for (const TraceField& f : fields) {
        switch (f.value.kind) {
            case TraceValue::Kind::Null:
                j[f.key] = nullptr;
                break;
            case TraceValue::Kind::Text:
                j[f.key] = std::string(f.value.text);
                break;
            case TraceValue::Kind::Number:
                j[f.key] = f.value.number;
                break;
            case TraceValue::Kind::Bool:
                j[f.key] = f.value.flag;
                break;
        }
    }
    // An indent of -1 keeps the event on a single line, with line breaks inside strings escaped.
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default
    // handler would throw in the middle of a trace.
    w.traceWriter(j.dump(-1, ' ', false, json::error_handler_t::replace));
}

}  // namespace salon
