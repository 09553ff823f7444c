// Builds a scene from its JSON file: templates and includes expanded, objects and components
// created, then every field set, references resolved and assets loaded. Any fault stops the load
// with one line naming the file, object, component and field; nothing of the new scene is kept.
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/runtime/Internal.h"
#include "platform/runtime/World.h"

namespace salon {

using json = nlohmann::json;

// Gives the loader access to object and component internals. The two flags are written directly,
// so no setter logic runs while the scene is still half built.
struct LoaderAccess {
    static void SetActiveSelf(GameObject& o, bool a) { o._activeSelf = a; }
    static void SetEnabled(Component& c, bool e) { c._enabled = e; }
    static bool Resolve(Component& c, std::string* why) { return c.Resolve(why); }
};

namespace {

// Limits that keep a legal but hostile scene from taking the loader into unbounded work; the
// shipped scenes stay far below each (docs/scene-format.md states them).
constexpr int kMaxObjectDepth = 32;       // levels of "children", templates expanded
// Zero is a legal count too and produces no object at all.
constexpr int kMaxRepeat = 1000;          // copies one "repeat" makes
// Tested before an object is created: number 20000 still passes and the next one stops the load.
constexpr size_t kMaxObjects = 20000;     // objects in one scene, includes and repeats counted
// The counter only goes up, so a file included from two places counts twice.
constexpr size_t kMaxIncludes = 64;       // included files read for one scene
// Compared with a running total that is raised before the copies are made. Children are counted
// with their parent and again when they are built themselves.
constexpr size_t kMaxExpanded = 4000000;  // JSON values copied while expanding objects
constexpr int kMaxIndexWidth = 9;         // digits of "{i:NN}" padding

// Not derived from std::exception, so LoadSceneObjects needs a separate handler for it.
struct LoadFault {
    std::string message;
};

// "{i}" and "{i:02}" become the repeat index. Padding wider than kMaxIndexWidth is refused
// (*tooWide set), so that a typo cannot ask for a text of gigabytes.
std::string Substitute(const std::string& s, int index, bool* tooWide) {
    if (s.find('{') == std::string::npos) return s;
    std::string out;
    // One pass from left to right; inserted numbers go to the output and are not scanned again.
    for (size_t p = 0; p < s.size();) {
        if (s.compare(p, 3, "{i}") == 0) {
            out += std::to_string(index);
            p += 3;
        } else if (s.compare(p, 3, "{i:") == 0 && s.find('}', p) != std::string::npos) {
            // With "{i:02}" at p = 0, end is 5 and digits is "02", so index 7 gives "07". Index
            // 123 stays "123", because padding adds zeros but never cuts.
            size_t end = s.find('}', p);
            std::string digits = s.substr(p + 3, end - p - 3);
            // More than two characters count as too wide without being converted, so a long run of
            // digits cannot overflow atoi. Text that is not a number converts to 0, which means no
            // padding.
            int width = digits.size() > 2 ? kMaxIndexWidth + 1 : std::atoi(digits.c_str());
            if (width > kMaxIndexWidth) {
                *tooWide = true;
                width = 0;
            }
            std::string n = std::to_string(index);
            if (static_cast<int>(n.size()) < width) n = std::string(width - n.size(), '0') + n;
            out += n;
            p = end + 1;
        } else {
            // Everything else is copied as it stands, including a brace that begins neither form
            // or is never closed.
            out += s[p++];
        }
    }
    return out;
}

// Rewrites text values at every level but leaves object keys alone. Children are part of the tree,
// so "{i}" inside a child takes the index of the outer repeat before a repeat of the child's own
// is looked at.
void SubstituteAll(json& j, int index, bool* tooWide) {
    if (j.is_string())
        j = Substitute(j.get<std::string>(), index, tooWide);
    else if (j.is_array())
        for (auto& e : j) SubstituteAll(e, index, tooWide);
    else if (j.is_object())
        for (auto& [k, v] : j.items()) SubstituteAll(v, index, tooWide);
}

// Values in a JSON tree (its nesting is bounded by kJsonNestingLimit when it was parsed).
size_t CountValues(const json& j) {
    // The value itself counts as one: {"a": [1, 2]} is 4, for the object, the list and two
    // numbers.
    size_t n = 1;
    if (j.is_array() || j.is_object())
        for (auto& e : j) n += CountValues(e);
    return n;
}

// A JSON number as a finite float, or false.
bool ReadFloat(const json& j, float* out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The range is tested in double, before the cast: 1e39 is finite there but has no float value.
    // On false, *out keeps what it held, which ReadVec3 relies on for its default z.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    *out = static_cast<float>(d);
    return true;
}

// A JSON whole number within [lo, hi], or false.
bool ReadWhole(const json& j, int64_t lo, int64_t hi, int64_t* out) {
    // The library stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those as well, so this test comes first. Comparing with hi before the cast keeps huge values
    // from turning negative; hi itself must not be negative. A number written 3.0 is a float and
    // is refused.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return false;
        *out = static_cast<int64_t>(u);
    } else if (j.is_number_integer()) {
        *out = j.get<int64_t>();
    } else {
        return false;
    }
    // *out may already hold an out-of-range number when this gives false, so callers must check
    // the result before using it.
    return *out >= lo && *out <= hi;
}

// A field assignment put off until all objects exist, because a reference may name an object that
// comes later in the file. The pointers stay good while the scene grows, since its list holds
// pointers to the objects and not the objects themselves.
struct PendingField {
    Component* component;
    GameObject* object;
    size_t objectIndex;  // into the scene's objects, for the file that describes it
    const FieldDesc* field;
    // A copy, because the expanded description it is taken from is a local of Build and is gone
    // when the field is set.
    json value;
};

// Carries the state of a single load. The lists and counters are filled along the way and never
// cleared, so each load needs its own Loader.
class Loader {
public:
    Loader(World& world, std::string label) : _world(world), _label(std::move(label)) {}

    // Each stage finishes for the whole scene before the next begins: all files are read, then all
    // objects built, then all fields set, then all components checked. Templates, references and
    // Resolve depend on that order.
    std::unique_ptr<Scene> Load(const std::string& name, const std::string& text) {
        json root = Parse(text, _label);
        if (!root.is_object()) Fail("", "", "", "the scene file must hold a JSON object");
        auto scene = std::make_unique<Scene>(name);
        // A borrowed pointer for the building methods; ownership stays with the local until it is
        // returned.
        _scene = scene.get();
        try {
            ReadFileInto(root, _label, /*top=*/true);
            for (auto& [spec, file] : _roots) {
                // Fail names whatever file is in _file, so every stage sets it again before
                // working on an item.
                _file = file;
                Build(spec, nullptr);
            }
            for (auto& p : _pending) {
                _file = _objectFiles[p.objectIndex];
                SetField(p);
            }
            // Each component's declared field rules, then its own Resolve, named in the file
            // that describes its object.
            for (size_t i = 0; i < scene->_objects.size(); ++i) {
                GameObject& o = *scene->_objects[i];
                _file = _objectFiles[i];
                for (auto& c : o.Components()) {
                    FieldFault fault;
                    if (!CheckFieldRules(*c, &fault))
                        Fail(o.Path(), c->Type().name, fault.field, fault.why);
                    std::string why;
                    // Every field of every component has its value by now, so a Resolve may read
                    // other components. It cannot count on their Resolve having run, as that
                    // depends on their place in the scene.
                    if (!LoaderAccess::Resolve(*c, &why)) Fail(o.Path(), c->Type().name, "", why);
                }
            }
        } catch (...) {
            scene.reset();  // objects and components die with it; they were never activated
            throw;
        }
        return scene;
    }

    // Builds the message from the outside in and leaves out empty parts, for example:
    // scenes/hall.json: object "Room/Door": field "x": expected a text. It always throws, so code
    // after a call runs only when the check passed.
    [[noreturn]] void Fail(const std::string& object, const std::string& component,
                           const std::string& field, const std::string& why) {
        std::string m = _file.empty() ? _label : _file;
        if (!object.empty()) m += ": object \"" + object + "\"";
        if (!component.empty()) m += ": component \"" + component + "\"";
        if (!field.empty()) m += ": field \"" + field + "\"";
        m += ": " + why;
        throw LoadFault{m};
    }

private:
    json Parse(const std::string& text, const std::string& label) {
        std::string deep;
        // Nesting is measured on the raw text before parsing, because the helpers that walk the
        // tree later recurse as deep as the data goes.
        if (!JsonNestingWithin(text, kJsonNestingLimit, &deep)) {
            _file = label;
            Fail("", "", "", deep);
        }
        try {
            return json::parse(text);
        } catch (const json::parse_error& e) {
            _file = label;
            Fail("", "", "", std::string("not valid JSON (") + e.what() + ")");
        }
    }

    // Gathers templates and root objects from one file and, through recursion, from the files it
    // includes. Nothing is built here, so an object may use a template that is read later.
    void ReadFileInto(const json& root, const std::string& label, bool top) {
        _file = label;
        for (auto& [k, v] : root.items())
            if (k != "include" && k != "templates" && k != "objects" && k != "comment")
                Fail("", "", "", "unknown key \"" + k + "\"");
        if (root.contains("templates")) {
            if (!root["templates"].is_object()) Fail("", "", "", "\"templates\" must be an object");
            // All files share one set of templates. A file stores its own before reading its
            // includes, so an included template of the same name replaces it, and a later include
            // replaces an earlier one.
            for (auto& [k, v] : root["templates"].items()) _templates[k] = v;
        }
        if (root.contains("include")) {
            if (!root["include"].is_array())
                Fail("", "", "", "\"include\" must be a list of files");
            for (auto& inc : root["include"]) {
                if (!inc.is_string()) Fail("", "", "", "\"include\" entries must be file names");
                std::string rel = "scenes/" + inc.get<std::string>();
                bool open = rel == label;
                // If a.json includes b.json and that includes a.json again, _including holds
                // scenes/a.json while b.json is read, and the match is found. The current file is
                // compared separately, since it joins the list only further down. Including one
                // file twice in a row is no cycle, and its objects are then added twice.
                for (const std::string& f : _including) open = open || f == rel;
                if (open)
                    Fail("", "", "",
                         "includes " + rel + ", which is already being read (an include cycle)");
                if (++_includesRead > kMaxIncludes)
                    Fail("", "", "",
                         "includes more than " + std::to_string(kMaxIncludes) + " files in all");
                std::string text;
                if (!files::ReadAll(_world.AssetPath(rel), &text))
                    Fail("", "", "", "cannot read included file " + rel);
                json sub = Parse(text, rel);
                if (!sub.is_object()) {
                    _file = rel;
                    Fail("", "", "", "an included file must hold a JSON object");
                }
                _including.push_back(label);
                ReadFileInto(sub, rel, false);
                _including.pop_back();
                // The nested call left _file at the included file; later faults here belong to
                // this one again.
                _file = label;
            }
        }
        if (root.contains("objects")) {
            if (!root["objects"].is_array()) Fail("", "", "", "\"objects\" must be a list");
            // Each root keeps the label of its file, since building starts only after all files
            // are read. Included objects were appended by the recursion above, so they are built
            // before those of the including file.
            for (auto& o : root["objects"]) _roots.emplace_back(o, label);
        } else if (top && !root.contains("include")) {
            Fail("", "", "", "the scene has no \"objects\" list");
        }
    }

    // Template expansion: the instance's keys override the template's; components of the same
    // type merge their fields; children with the same name merge recursively.
    json Merge(const json& base, const json& over) {
        json out = base;
        for (auto& [k, v] : over.items()) {
            // The key has done its work once the template is merged in, and BuildOne would reject
            // it as unknown.
            if (k == "template") continue;
            if (k == "components" && out.contains("components")) {
                json comps = out["components"];
                for (auto& c : v) {
                    // A base component that has been matched is marked, so that equal types pair
                    // up in order: with two of one type on each side, the first overrides the
                    // first and the second overrides the second. Without a match the component is
                    // appended.
                    bool merged = false;
                    for (auto& bc : comps)
                        if (bc.value("type", "") == c.value("type", "") &&
                            !bc.contains("$merged")) {
                            json f = bc.value("fields", json::object());
                            const json extra = c.value("fields", json::object());
                            // Fields merge one level deep. A field whose value is a list or an
                            // object is replaced whole.
                            for (auto& [fk, fv] : extra.items()) f[fk] = fv;
                            bc["fields"] = f;
                            if (c.contains("enabled")) bc["enabled"] = c["enabled"];
                            bc["$merged"] = true;
                            merged = true;
                            break;
                        }
                    if (!merged) comps.push_back(c);
                }
                // The marker must not remain, because BuildComponent refuses keys it does not
                // know.
                for (auto& bc : comps) bc.erase("$merged");
                out["components"] = comps;
            } else if (k == "children" && out.contains("children")) {
                json kids = out["children"];
                for (auto& c : v) {
                    bool merged = false;
                    // The two defaults differ on purpose: a nameless override does not match a
                    // nameless template child but is appended.
                    for (auto& bc : kids)
                        if (bc.value("name", "") == c.value("name", "\x01")) {
                            bc = Merge(bc, c);
                            merged = true;
                            break;
                        }
                    if (!merged) kids.push_back(c);
                }
                out["children"] = kids;
            } else {
                // Any other key replaces the template's value whole: "position" [1, 2] over [0, 0,
                // 5] gives [1, 2], without the 5.
                out[k] = v;
            }
        }
        return out;
    }

    // Resolves the object's own template chain only. Templates named by its children are expanded
    // when Build gets to them.
    json Expand(const json& spec, const std::string& where, int depth = 0) {
        if (!spec.is_object()) Fail(where, "", "", "an object must be a JSON object");
        if (!spec.contains("template")) return spec;
        // Templates may build on templates. One that names itself would recurse forever, so the
        // chain is cut off when a "template" key is still found at depth 9.
        if (depth > 8) Fail(where, "", "", "templates nest too deep (a template uses itself?)");
        if (!spec["template"].is_string())
            Fail(where, "", "", "\"template\" must be a template name");
        std::string t = spec["template"].get<std::string>();
        auto it = _templates.find(t);
        if (it == _templates.end()) Fail(where, "", "", "unknown template \"" + t + "\"");
        // The innermost template is expanded first and each user is laid over it, so the instance
        // has the last word.
        return Merge(Expand(it->second, where, depth + 1), spec);
    }

    static Vector3 ReadVec3(const json& j, Vector3 def, bool* ok) {
        *ok = false;
        if (!j.is_array() || j.size() < 2 || j.size() > 3) return def;
        // With two numbers, z comes from the default: a scale of [2, 3] with default {1, 1, 1}
        // becomes (2, 3, 1), where a zero would flatten the object.
        float c[3] = {0, 0, def.z};
        for (size_t i = 0; i < j.size(); ++i)
            if (!ReadFloat(j[i], &c[i])) return def;
        *ok = true;
        return {c[0], c[1], c[2]};
    }

    // Degrees about z or [x, y, z, w], finite.
    static bool ReadRotation(const json& j, Quaternion* out) {
        // A single number is taken as an angle; anything else must be a list of exactly four
        // numbers, which are used as written.
        float d;
        if (ReadFloat(j, &d)) {
            *out = Quaternion::FromZ(d);
            return true;
        }
        float q[4];
        if (!j.is_array() || j.size() != 4) return false;
        for (size_t i = 0; i < 4; ++i)
            if (!ReadFloat(j[i], &q[i])) return false;
        *out = {q[0], q[1], q[2], q[3]};
        return true;
    }

    // The path an object description will get, for faults found before the object exists.
    static std::string Where(const json& spec, GameObject* parent) {
        std::string name = "?";
        if (spec.is_object() && spec.contains("name") && spec["name"].is_string())
            name = spec["name"].get<std::string>();
        return parent ? parent->Path() + "/" + name : name;
    }

    // Turns one description into zero or more objects. Children come back through here with a
    // greater depth, so templates, repeats and limits apply to them in the same way.
    void Build(const json& raw, GameObject* parent, int depth = 1) {
        if (depth > kMaxObjectDepth)
            Fail(Where(raw, parent), "", "",
                 "objects nest deeper than " + std::to_string(kMaxObjectDepth) +
                     " levels (a template that contains itself?)");
        // Expansion comes before "repeat" is read, so a template can supply the count. The path is
        // worked out again afterwards, because the name may come from the template too.
        json spec = Expand(raw, Where(raw, parent));
        std::string where = Where(spec, parent);
        int64_t repeat = 1;
        if (spec.contains("repeat") && !ReadWhole(spec["repeat"], 0, kMaxRepeat, &repeat))
            Fail(where, "", "",
                 "\"repeat\" must be a count from 0 to " + std::to_string(kMaxRepeat));
        // Charged before any copy is made: a description of 50 values repeated 1000 times adds
        // 50000 at once.
        _expanded += CountValues(spec) * static_cast<size_t>(repeat);
        if (_expanded > kMaxExpanded)
            Fail(where, "", "",
                 "the scene expands to more than " + std::to_string(kMaxExpanded) +
                     " JSON values (lower a \"repeat\" or split the scene)");
        // The index starts at 0, so "Lamp{i}" with a repeat of 3 makes Lamp0, Lamp1 and Lamp2.
        for (int i = 0; i < repeat; ++i) {
            json s = spec;
            // BuildOne does not know this key and would stop the load.
            s.erase("repeat");
            bool tooWide = false;
            // Depends on the key, not the count: a repeat of 1 turns "{i}" into 0, while an object
            // without "repeat" keeps the text as it is.
            if (spec.contains("repeat")) SubstituteAll(s, i, &tooWide);
            if (tooWide)
                Fail(where, "", "",
                     "\"{i:NN}\" pads to at most " + std::to_string(kMaxIndexWidth) + " digits");
            BuildOne(s, parent, depth);
        }
    }

    void BuildOne(const json& s, GameObject* parent, int depth) {
        if (_scene->_objects.size() >= kMaxObjects)
            Fail(Where(s, parent), "", "",
                 "the scene has more than " + std::to_string(kMaxObjects) + " objects");
        if (!s.contains("name") || !s["name"].is_string())
            Fail(parent ? parent->Path() : "", "", "", "an object needs a \"name\" text");
        // Paths join names with a slash, so a name containing one could not be told from a parent
        // and child.
        if (s["name"].get<std::string>().find('/') != std::string::npos)
            Fail(Where(s, parent), "", "", "\"/\" is not allowed in object names");
        GameObject* o = _world.CreateObject(s["name"].get<std::string>());
        // The scene takes the object over at once, so a Fail further down destroys it along with
        // the rest.
        _scene->_objects.emplace_back(o);
        // Both lists grow by one here and nowhere else, so this index fits the object in _objects
        // and its file in _objectFiles.
        const size_t index = _objectFiles.size();
        _objectFiles.push_back(_file);
        // Must precede Path(), or messages about a nested object would lack its parents.
        if (parent) o->Node().SetParent(&parent->Node(), false);
        std::string path = o->Path();
        for (auto& [k, v] : s.items()) {
            static const char* known[] = {"name",  "tag",        "active",   "position", "rotation",
                                          "scale", "components", "children", "comment"};
            bool ok = false;
            for (const char* kn : known) ok = ok || k == kn;
            // Misspelled keys stop the load instead of being silently ignored.
            if (!ok) Fail(path, "", "", "unknown key \"" + k + "\"");
        }
        if (s.contains("tag")) {
            if (!s["tag"].is_string()) Fail(path, "", "", "\"tag\" must be a text");
            o->SetTag(s["tag"].get<std::string>());
        }
        if (s.contains("active")) {
            if (!s["active"].is_boolean()) Fail(path, "", "", "\"active\" must be true or false");
            LoaderAccess::SetActiveSelf(*o, s["active"].get<bool>());
        }
        bool ok = true;
        if (s.contains("position")) {
            Vector3 p = ReadVec3(s["position"], {}, &ok);
            if (!ok) Fail(path, "", "", "\"position\" must be [x, y] or [x, y, z]");
            o->Node().SetLocalPosition(p);
        }
        if (s.contains("rotation")) {
            Quaternion q;
            if (!ReadRotation(s["rotation"], &q))
                Fail(path, "", "", "\"rotation\" must be degrees about z or [x, y, z, w]");
            o->Node().SetLocalRotation(q);
        }
        if (s.contains("scale")) {
            Vector3 sc = ReadVec3(s["scale"], {1, 1, 1}, &ok);
            if (!ok) Fail(path, "", "", "\"scale\" must be [x, y] or [x, y, z]");
            o->Node().SetLocalScale(sc);
        }
        if (s.contains("components")) {
            if (!s["components"].is_array()) Fail(path, "", "", "\"components\" must be a list");
            for (auto& c : s["components"]) BuildComponent(c, *o, index);
        }
        if (s.contains("children")) {
            if (!s["children"].is_array()) Fail(path, "", "", "\"children\" must be a list");
            // Children follow their parent in _objects, each with its whole subtree before the
            // next sibling.
            for (auto& c : s["children"]) Build(c, o, depth + 1);
        }
    }

    void BuildComponent(const json& c, GameObject& o, size_t objectIndex) {
        std::string path = o.Path();
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            Fail(path, "", "", "a component needs a \"type\" text");
        std::string type = c["type"].get<std::string>();
        const TypeInfo* info = types::Find(type);
        if (!info) Fail(path, type, "", "no component type of that name");
        // A type may be registered without a factory; it can be looked up by name but not created
        // from a scene.
        if (!info->create) Fail(path, type, "", "this type cannot be placed in a scene");
        for (auto& [k, v] : c.items())
            if (k != "type" && k != "fields" && k != "enabled" && k != "comment")
                Fail(path, type, "", "unknown key \"" + k + "\"");
        Component& comp = o.AddComponent(std::unique_ptr<Component>(info->create()));
        if (c.contains("enabled")) {
            if (!c["enabled"].is_boolean())
                Fail(path, type, "", "\"enabled\" must be true or false");
            LoaderAccess::SetEnabled(comp, c["enabled"].get<bool>());
        }
        if (c.contains("fields")) {
            if (!c["fields"].is_object()) Fail(path, type, "", "\"fields\" must be an object");
            for (auto& [k, v] : c["fields"].items()) {
                // Field names are checked right away, values only after all objects are built.
                // Fields that the scene does not mention keep what create() gave them.
                const FieldDesc* f = info->FindField(k);
                if (!f) Fail(path, type, k, "the component has no such field");
                _pending.push_back({&comp, &o, objectIndex, f, v});
            }
        }
    }

    // Finds the object a reference means: "." is the object itself, "./" and "../" start from it,
    // and all else is a full path within this scene. "/Room/Door" and "Room/Door" are the same.
    // Null means that nothing was found, which callers report as a fault.
    GameObject* Resolve(GameObject& from, const std::string& ref) {
        if (ref == ".") return &from;
        if (ref.rfind("./", 0) == 0 || ref.rfind("../", 0) == 0) return from.FindRelative(ref);
        std::string abs = ref[0] == '/' ? ref.substr(1) : ref;
        // Paths need not be unique; the object built first wins.
        for (auto& o : _scene->_objects)
            if (o->Path() == abs) return o.get();
        return nullptr;
    }

    // Converts one JSON value and writes it to slot. The casts are unchecked, so slot must point
    // to storage of exactly the kind that type describes. Lists call it again for each element
    // with an extended field name.
    void SetValue(const PendingField& p, const FieldType& type, void* slot, const json& v,
                  const std::string& fieldName) {
        std::string path = p.object->Path();
        const char* tname = p.component->Type().name;
        auto fail = [&](const std::string& why) { Fail(path, tname, fieldName, why); };
        switch (type.kind) {
            case FieldKind::Bool:
                if (!v.is_boolean()) fail("expected true or false");
                *static_cast<bool*>(slot) = v.get<bool>();
                break;
            case FieldKind::Int: {
                int64_t n;
                // Read in 64 bits and then bounded, so 3000000000 is refused here instead of
                // wrapping, while the unsigned case below accepts it.
                if (!ReadWhole(v, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max(), &n))
                    fail("expected a whole number within 32 bits, not " + v.dump());
                *static_cast<int32_t*>(slot) = static_cast<int32_t>(n);
                break;
            }
            case FieldKind::UInt: {
                int64_t n;
                if (!ReadWhole(v, 0, std::numeric_limits<uint32_t>::max(), &n))
                    fail("expected a whole number from 0 within 32 bits, not " + v.dump());
                *static_cast<uint32_t*>(slot) = static_cast<uint32_t>(n);
                break;
            }
            case FieldKind::Float:
                if (!ReadFloat(v, static_cast<float*>(slot)))
                    fail("expected a number within the range of a float, not " + v.dump());
                break;
            case FieldKind::String:
                if (!v.is_string()) fail("expected a text");
                *static_cast<std::string*>(slot) = v.get<std::string>();
                break;
            case FieldKind::Vector2: {
                bool ok;
                Vector3 r = ReadVec3(v, {}, &ok);
                // ReadVec3 also accepts three numbers, so the length is tested separately.
                if (!ok || v.size() != 2) fail("expected [x, y]");
                *static_cast<Vector2*>(slot) = r.XY();
                break;
            }
            case FieldKind::Vector3: {
                bool ok;
                Vector3 r = ReadVec3(v, {}, &ok);
                if (!ok) fail("expected [x, y] or [x, y, z]");
                *static_cast<Vector3*>(slot) = r;
                break;
            }
            case FieldKind::Quaternion:
                if (!ReadRotation(v, static_cast<Quaternion*>(slot)))
                    fail("expected degrees about z or [x, y, z, w]");
                break;
            case FieldKind::Color: {
                Color col;
                if (v.is_string()) {
                    std::string h = v.get<std::string>();
                    // The characters are checked before conversion because std::stoi would accept
                    // a sign or stop early at a letter that is no hex digit.
                    if ((h.size() != 7 && h.size() != 9) || h[0] != '#' ||
                        h.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
                        fail("expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
                    auto byte = [&](size_t i) {
                        return std::stoi(h.substr(i, 2), nullptr, 16) / 255.0f;
                    };
                    // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0; with no fourth
                    // pair, alpha is 1.
                    col = {byte(1), byte(3), byte(5), h.size() == 9 ? byte(7) : 1.0f};
                } else if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
                    float c[4] = {0, 0, 0, 1};
                    for (size_t i = 0; i < v.size(); ++i)
                        if (!ReadFloat(v[i], &c[i]) || c[i] < 0 || c[i] > 1)
                            fail("colour components are numbers from 0 to 1, not " + v.dump());
                    col = {c[0], c[1], c[2], c[3]};
                } else {
                    fail("expected \"#rrggbb\" or [r, g, b, a]");
                }
                *static_cast<Color*>(slot) = col;
                break;
            }
            case FieldKind::Enum: {
                const EnumInfo* e = type.enumInfo();
                int32_t value = 0;
                // Text must be a known name. A whole number is taken directly, provided it fits in
                // 32 bits.
                if (v.is_string()) {
                    if (!e->Parse(v.get<std::string>(), &value))
                        fail("\"" + v.get<std::string>() + "\" is not a " + e->typeName + " name");
                } else if (int64_t n; ReadWhole(v, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max(), &n)) {
                    value = static_cast<int32_t>(n);
                } else {
                    fail(std::string("expected a ") + e->typeName + " name");
                }
                // The slot's real enum type is not known here, so the type's own setter does the
                // writing.
                type.enumSet(slot, value);
                break;
            }
            case FieldKind::ObjectRef: {
                GameObject* target = nullptr;
                if (!v.is_null()) {
                    if (!v.is_string()) fail("expected an object path or null");
                    target = Resolve(*p.object, v.get<std::string>());
                    if (!target) fail("no object \"" + v.get<std::string>() + "\" in the scene");
                }
                // The two reference kinds store different pointer types, and the cast has to match
                // the declared one. JSON null clears either.
                if (type.isTransformRef)
                    *static_cast<Transform**>(slot) = target ? &target->Node() : nullptr;
                else
                    *static_cast<GameObject**>(slot) = target;
                break;
            }
            case FieldKind::ComponentRef: {
                const TypeInfo& want = type.componentType();
                Component* target = nullptr;
                if (!v.is_null()) {
                    if (!v.is_string()) fail("expected an object path or null");
                    std::string ref = v.get<std::string>();
                    GameObject* o = Resolve(*p.object, ref);
                    if (!o) fail("no object \"" + ref + "\" in the scene");
                    // The path names an object; the component is picked by the type the field
                    // declares. An object without it is a fault, not a null reference.
                    target = o->GetComponent(want);
                    if (!target)
                        fail("object \"" + o->Path() + "\" has no " + want.name + " component");
                }
                type.componentSet(slot, target);
                break;
            }
            case FieldKind::Asset: {
                if (v.is_null()) {
                    *static_cast<const void**>(slot) = nullptr;
                    break;
                }
                if (!v.is_string()) fail("expected an asset name or null");
                std::string name = v.get<std::string>(), error;
                const void* a = nullptr;
                // Assets load while the scene is being built, so a missing one stops the load here
                // rather than at first use.
                switch (type.assetKind) {
                    case AssetKind::Sprite:
                        a = _world.LoadSprite(name, &error);
                        break;
                    case AssetKind::AudioClip:
                        a = _world.LoadClip(name, &error);
                        break;
                    case AssetKind::TextAsset:
                        a = _world.LoadText(name, &error);
                        break;
                }
                if (!a) fail(error);
                *static_cast<const void**>(slot) = a;
                break;
            }
            case FieldKind::Curve: {
                auto* curve = static_cast<AnimationCurve*>(slot);
                // Both {"keys": [...]} and the bare list are accepted. The key must be tested
                // before it is read, since indexing a const JSON object does not add a missing
                // one.
                const json& keys = v.is_object() && v.contains("keys") ? v["keys"] : v;
                if (!keys.is_array())
                    fail("expected a list of keys [time, value, inTangent, outTangent]");
                // Drops the keys that the component's constructor may have set; the list replaces
                // the curve and does not extend it.
                curve->keys.clear();
                for (auto& k : keys) {
                    if (!k.is_array() || (k.size() != 2 && k.size() != 4))
                        fail("each key is [time, value] or [time, value, inTangent, outTangent]");
                    auto tangent = [&](const json& t) {
                        // An infinite tangent stands for a step. Only this word can produce one,
                        // since ReadFloat refuses values that are not finite.
                        if (t.is_string() && t.get<std::string>() == "step") return INFINITY;
                        float f;
                        if (!ReadFloat(t, &f)) fail("a tangent is a number or \"step\"");
                        return f;
                    };
                    // A key of two numbers keeps both tangents at 0.
                    Keyframe kf{0, 0, 0, 0};
                    if (!ReadFloat(k[0], &kf.time) || !ReadFloat(k[1], &kf.value))
                        fail("key time and value are numbers");
                    if (k.size() == 4) {
                        kf.inTangent = tangent(k[2]);
                        kf.outTangent = tangent(k[3]);
                    }
                    curve->keys.push_back(kf);
                }
                // Run once on the complete list, after all keys are in.
                std::string why = curve->Validate();
                if (!why.empty()) fail(why);
                break;
            }
            case FieldKind::Array: {
                const FieldType& el = *type.element;
                if (v.is_object() && v.contains("children")) {
                    // All direct children of an object, in order: those that have the
                    // component when the elements are component references.
                    if (!v["children"].is_string()) fail("\"children\" names an object path");
                    std::string ref = v["children"].get<std::string>();
                    GameObject* o = Resolve(*p.object, ref);
                    if (!o) fail("no object \"" + ref + "\" in the scene");
                    // The short form is turned into an ordinary list of paths, so the elements
                    // take the same route as hand-written ones. The second call receives a list,
                    // not an object, and so cannot come back here.
                    json list = json::array();
                    for (Transform* c : o->Node().Children()) {
                        // Without this filter a child lacking the component would be reported as a
                        // fault by the element's own case.
                        if (el.kind == FieldKind::ComponentRef &&
                            !c->Owner().GetComponent(el.componentType()))
                            continue;
                        list.push_back(c->Owner().Path());
                    }
                    SetValue(p, type, slot, list, fieldName);
                    break;
                }
                if (!v.is_array()) fail("expected a list");
                // Sized once before any element is written, because a later resize could move the
                // storage that arrayAt points into. An empty list leaves an empty array.
                type.arrayResize(slot, v.size());
                // The position goes into the field name, so a fault reads "targets[2]" and nested
                // lists add further brackets.
                for (size_t i = 0; i < v.size(); ++i)
                    SetValue(p, el, type.arrayAt(slot, i), v[i],
                             fieldName + "[" + std::to_string(i) + "]");
                break;
            }
        }
    }

    void SetField(const PendingField& p) {
        void* slot = p.field->access(p.component);
        SetValue(p, *p.field->type, slot, p.value, p.field->name);
    }

    World& _world;
    std::string _label;
    // The file that Fail names; empty until the first one is read, when the label is used instead.
    std::string _file;
    Scene* _scene = nullptr;
    std::map<std::string, json> _templates;
    std::vector<std::pair<json, std::string>> _roots;
    std::vector<PendingField> _pending;
    std::vector<std::string> _objectFiles;  // the file that describes each of _scene->_objects
    std::vector<std::string> _including;    // files whose includes are being read, outermost first
    size_t _includesRead = 0;
    size_t _expanded = 0;
};

}  // namespace

// Keeps load faults and standard exceptions from reaching the caller, who gets null and a text in
// *error. The second handler also covers errors the JSON library throws when a value has an
// unexpected type; those name only the scene's label, not the object.
std::unique_ptr<Scene> LoadSceneObjects(World& world, const std::string& name,
                                        const std::string& text, const std::string& label,
                                        std::string* error) {
    try {
        Loader loader(world, label);
        return loader.Load(name, text);
    } catch (const LoadFault& f) {
        *error = f.message;
    } catch (const std::exception& e) {
        *error = label + ": " + e.what();
    }
    return nullptr;
}

}  // namespace salon
