/*
 * Turns a controller's JSON text into clip states with their targets already looked up, then plays
 * one state at a time on scene objects. Resolve reads and checks the whole file, and the first
 * fault found rejects it with a message. Play selects a state and writes its first pose; each
 * later Update moves the clock, writes the tracks, then fires the events now due. Tracks and
 * events can themselves hide the object or start another state, so Apply and FireUpTo compare a
 * serial number that changes on every play and stop, and their callers give up as soon as it has
 * moved.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/runtime/World.h"

namespace salon {

// Only these three are exposed as fields; the parsed states and the play position are rebuilt at
// run time by Resolve and Play.
SALON_REFLECT(Animator) {
    SALON_FIELD(controller);
    SALON_FIELD(defaultState);
    SALON_FIELD(state);
}

namespace {

using json = nlohmann::json;

// A data fault in the controller file: the message says where and how to fix it.
struct ControllerFault {
    std::string message;
};

// Leaves the nested readers from any depth by throwing; Resolve catches the fault and turns it
// into its error text. Code after a call can therefore rely on the tested condition.
[[noreturn]] void Fault(std::string message) {
    throw ControllerFault{std::move(message)};
}

// Pairs the spelling used in controller files with the enum value that ReadKeys and Apply switch
// on.
struct PropertyName {
    const char* name;
    AnimatedProperty property;
};
// The one table behind both the lookup in ReadTrack and the list shown in error messages. A new
// property also needs a case in Apply, a line in NeedsRenderer if it writes the renderer, and a
// case in ReadKeys if its values are not numbers.
constexpr PropertyName kProperties[] = {
    {"positionX", AnimatedProperty::PositionX}, {"positionY", AnimatedProperty::PositionY},
    {"rotation", AnimatedProperty::Rotation},   {"scaleX", AnimatedProperty::ScaleX},
    {"scaleY", AnimatedProperty::ScaleY},       {"colorR", AnimatedProperty::ColorR},
    {"colorG", AnimatedProperty::ColorG},       {"colorB", AnimatedProperty::ColorB},
    {"colorA", AnimatedProperty::ColorA},       {"sprite", AnimatedProperty::Sprite},
    {"active", AnimatedProperty::Active},
};

std::string PropertyList() {
    std::string s;
    for (const PropertyName& p : kProperties) s += (s.empty() ? "" : ", ") + std::string(p.name);
    return s;
}

// Apply uses a track's renderer without testing it, so each property that writes the renderer must
// be named here; ReadTrack then refuses objects that lack one.
bool NeedsRenderer(AnimatedProperty p) {
    return p == AnimatedProperty::Sprite || p == AnimatedProperty::ColorR ||
           p == AnimatedProperty::ColorG || p == AnimatedProperty::ColorB ||
           p == AnimatedProperty::ColorA;
}

// Only the listed keys (and "comment") may appear, so a misspelt key is found at load.
void CheckKeys(const json& object, std::initializer_list<const char*> allowed,
               const std::string& where) {
    for (auto& [key, value] : object.items()) {
        // A free-text note is accepted in every object checked here, whatever its allowed list
        // says.
        if (key == "comment") continue;
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            Fault(where + ": unknown key \"" + key + "\" (allowed: " + list + ")");
        }
    }
}

// Gives a finite float or faults; `what` names the value in the message.
float Number(const json& v, const std::string& where, const char* what) {
    if (!v.is_number()) Fault(where + ": " + what + " must be a number");
    double d = v.get<double>();
    // Tested as a double before narrowing: 1e39 is finite as a double but lies beyond the largest
    // float, about 3.4e38, so it faults here.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fault(where + ": " + what + " must be a finite number within the range of a float");
    float f = static_cast<float>(d);
    return f;
}

// A whole number within 32 bits, or false.
bool Int32(const json* v, int32_t* out) {
    // A null pointer stands for a missing value and gives false, as does a number written with a
    // fraction, such as 2.0. On false, `out` is left as it was.
    if (!v || !v->is_number_integer()) return false;
    // The JSON library keeps non-negative whole numbers as unsigned and negative ones as signed,
    // so each kind has its own range test. 3000000000 is compared unsigned with 2147483647 and
    // refused; reading a huge unsigned value as signed first could wrap it into range.
    if (v->is_number_unsigned()
            ? v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : (v->get<int64_t>() < std::numeric_limits<int32_t>::min() ||
               v->get<int64_t>() > std::numeric_limits<int32_t>::max()))
        return false;
    *out = static_cast<int32_t>(v->get<int64_t>());
    return true;
}

// Looks up a relative path from the animator's object and faults when nothing is there, so callers
// can use the reference without a null test.
GameObject& Target(GameObject& self, const std::string& path, const std::string& where) {
    GameObject* o = self.FindRelative(path);
    if (!o)
        Fault(where + ": no object \"" + path + "\" under \"" + self.Path() +
              "\"; paths are relative to the animator's object (\".\" is the object itself, "
              "\"Arm/Hand\" a descendant, \"../Shadow\" a sibling)");
    return *o;
}

// Needs track.property to be set already, because it decides the shape of a key and which of the
// track's three lists is filled. An empty key list is refused, since StepAt reads an element
// without checking the size.
void ReadKeys(AnimatorTrack& track, const json& keys, const std::string& where) {
    if (!keys.is_array() || keys.empty()) Fault(where + ": \"keys\" must be a non-empty list");
    // Starts below any finite time, so the first key may have any time, even a negative one. Later
    // keys may repeat a time but not go back.
    float lastTime = -INFINITY;
    for (size_t i = 0; i < keys.size(); ++i) {
        const json& k = keys[i];
        std::string at = where + ": key " + std::to_string(i);
        if (!k.is_array() || k.size() < 2) Fault(at + ": a key is a list [time, value, ...]");
        float time = Number(k[0], at, "the time");
        if (time < lastTime) Fault(at + ": keys must be sorted by time");
        lastTime = time;
        switch (track.property) {
            case AnimatedProperty::Sprite: {
                if (k.size() != 2) Fault(at + ": a sprite key is [time, \"sprite name\"]");
                // A null name is a real key: it stores a null sprite, which Apply later writes to
                // the renderer.
                if (k[1].is_null()) {
                    track.sprites.push_back({time, nullptr});
                    break;
                }
                if (!k[1].is_string())
                    Fault(at + ": the value is a sprite name under assets/sprites/ or null");
                std::string error;
                // Sprites are fetched while the controller is read, so a wrong name fails the load
                // instead of showing up during play.
                const Sprite* s = World::Get().LoadSprite(k[1].get<std::string>(), &error);
                if (!s) Fault(at + ": " + error);
                track.sprites.push_back({time, s});
                break;
            }
            case AnimatedProperty::Active:
                if (k.size() != 2 || !k[1].is_boolean())
                    Fault(at + ": a shown-state key is [time, true or false]");
                track.shown.push_back({time, k[1].get<bool>()});
                break;
            default: {
                if (k.size() != 2 && k.size() != 4)
                    Fault(at + ": a key is [time, value] or [time, value, inTangent, outTangent]");
                // A two-element key gets flat tangents, so the curve eases rather than running
                // straight. Between [0, 0] and [1, 10] the value at 0.25 is about 1.56, not 2.5.
                Keyframe kf{time, Number(k[1], at, "the value"), 0, 0};
                // "step" becomes an infinite tangent, which the curve treats as a hold. With [0,
                // 1, 0, "step"] followed by [1, 5], the value stays 1 until time 1 and is 5 from
                // then on.
                auto tangent = [&](const json& t) {
                    if (t.is_string() && t.get<std::string>() == "step") return INFINITY;
                    return Number(t, at, "a tangent (or \"step\")");
                };
                if (k.size() == 4) {
                    kf.inTangent = tangent(k[2]);
                    kf.outTangent = tangent(k[3]);
                }
                track.curve.keys.push_back(kf);
                break;
            }
        }
    }
    // For sprite and shown-state tracks the curve has no keys and passes trivially.
    std::string why = track.curve.Validate();
    if (!why.empty()) Fault(where + ": " + why);
}

// Fills one track in place. The order matters: the property picks whether a renderer is required
// and how ReadKeys reads the values, so the keys come last.
void ReadTrack(GameObject& self, AnimatorTrack& track, const json& j, const std::string& where) {
    if (!j.is_object()) Fault(where + ": a track is an object {\"path\", \"property\", \"keys\"}");
    CheckKeys(j, {"path", "property", "keys"}, where);
    if (j.contains("path")) {
        if (!j["path"].is_string()) Fault(where + ": \"path\" must be a text");
        track.path = j["path"].get<std::string>();
    } else {
        track.path = ".";
    }
    if (!j.contains("property") || !j["property"].is_string())
        Fault(where + ": \"property\" is required, one of " + PropertyList());
    std::string prop = j["property"].get<std::string>();
    bool found = false;
    for (const PropertyName& p : kProperties)
        if (prop == p.name) {
            track.property = p.property;
            found = true;
        }
    if (!found)
        Fault(where + ": unknown property \"" + prop + "\" (one of " + PropertyList() + ")");
    // From here on messages also name the property and the object, which are now known.
    std::string at = where + " (" + prop + " of \"" + track.path + "\")";
    track.target = &Target(self, track.path, at);
    if (NeedsRenderer(track.property)) {
        track.renderer = track.target->GetComponent<SpriteRenderer>();
        if (!track.renderer)
            Fault(at + ": the object has no SpriteRenderer; add one or animate another object");
    }
    if (!j.contains("keys")) Fault(at + ": \"keys\" is required");
    ReadKeys(track, j["keys"], at);
}

// Lists a type's own operations first, then those of its base types, to help whoever reads the
// error correct the name.
std::string OperationsOf(const TypeInfo& type) {
    std::string s;
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const MethodDesc& m : t->methods) s += (s.empty() ? "" : ", ") + std::string(m.name);
    return s.empty() ? "none" : s;
}

// Checks the written argument against the kind the operation declares, so a mismatch fails at load
// and not when the event fires. ev.method must be set before the call; `v` is null when the file
// gives no argument.
void ReadArgument(AnimatorEvent& ev, const json* v, const std::string& where) {
    const MethodDesc& m = *ev.method;
    // For an operation without an argument, a missing value, null and "" all count as none.
    bool absent = !v || v->is_null() || (v->is_string() && v->get<std::string>().empty());
    switch (m.arg) {
        case ArgKind::None:
            if (!absent) Fault(where + ": " + ev.operation + " takes no argument; remove it");
            return;
        case ArgKind::Int:
            if (!Int32(v, &ev.arg.i))
                Fault(where + ": " + ev.operation + " takes a whole number argument (32 bits)");
            break;
        case ArgKind::Float:
            // A missing argument is passed on as JSON null, which Number refuses with its usual
            // message.
            ev.arg.f = Number(v ? *v : json(), where, "the argument");
            break;
        case ArgKind::Bool:
            if (!v || !v->is_boolean())
                Fault(where + ": " + ev.operation + " takes true or false as argument");
            ev.arg.b = v->get<bool>();
            break;
        case ArgKind::String:
            // A text argument may be left out or null; the operation then gets an empty text.
            if (v && !v->is_null() && !v->is_string())
                Fault(where + ": " + ev.operation + " takes a text argument");
            break;
        case ArgKind::Enum: {
            const EnumInfo& info = *m.enumInfo();
            // An enum argument is written either as a whole number or as one of the names the enum
            // info can parse; the fault message lists those names.
            if (v && v->is_number_integer()) {
                if (!Int32(v, &ev.arg.i))
                    Fault(where + ": " + ev.operation + " takes a " + info.typeName +
                          " number within 32 bits");
            } else if (!v || !v->is_string() || !info.Parse(v->get<std::string>(), &ev.arg.i)) {
                std::string names;
                for (auto& [n, value] : info.values) names += (names.empty() ? "" : ", ") + n;
                Fault(where + ": " + ev.operation + " takes a " + info.typeName + " (" + names +
                      ")");
            }
            break;
        }
    }
    // Only the text is kept here; ev.arg.s is pointed at it at the end of ReadStates. Setting it
    // now would be too early, because sorting the events moves them, and a short string's
    // characters can move with its object.
    if (v && v->is_string()) ev.argument = v->get<std::string>();
}

void ReadEvent(GameObject& self, AnimatorEvent& ev, const json& j, float length,
               const std::string& where) {
    if (!j.is_object())
        Fault(where + ": an event is an object {\"time\", \"component\", \"operation\"}");
    CheckKeys(j, {"time", "path", "component", "operation", "argument"}, where);
    if (!j.contains("time")) Fault(where + ": \"time\" is required");
    ev.time = Number(j["time"], where, "\"time\"");
    // Both ends are allowed. Update does not fire past the clip's length, so a later event could
    // not be reached.
    if (ev.time < 0 || ev.time > length)
        Fault(where + ": the time " + std::to_string(ev.time) + " is outside the clip (0 to " +
              std::to_string(length) + ")");
    ev.path = ".";
    if (j.contains("path")) {
        if (!j["path"].is_string()) Fault(where + ": \"path\" must be a text");
        ev.path = j["path"].get<std::string>();
    }
    if (!j.contains("component") || !j["component"].is_string())
        Fault(where + ": \"component\" (a component type name) is required");
    if (!j.contains("operation") || !j["operation"].is_string())
        Fault(where + ": \"operation\" (the name of a public operation) is required");
    ev.component = j["component"].get<std::string>();
    ev.operation = j["operation"].get<std::string>();
    std::string at = where + " (" + ev.component + "." + ev.operation + " on \"" + ev.path + "\")";
    GameObject& target = Target(self, ev.path, at);
    const TypeInfo* type = types::Find(ev.component);
    if (!type) Fault(at + ": there is no component type \"" + ev.component + "\"");
    // The component is found by the type named in the file, and the operation is then looked up on
    // that same type. The target pointer is kept for the whole life of the state.
    ev.target = target.GetComponent(*type);
    if (!ev.target)
        Fault(at + ": the object has no " + ev.component + " component; add it or fix the path");
    ev.method = type->FindMethod(ev.operation);
    if (!ev.method)
        Fault(at + ": " + ev.component + " has no operation \"" + ev.operation +
              "\" open to scenes (it has: " + OperationsOf(*type) + ")");
    ReadArgument(ev, j.contains("argument") ? &j["argument"] : nullptr, at);
}

// Fills `states` from the controller's text, and throws a ControllerFault at the first problem,
// leaving the list partly filled for Resolve to clear.
void ReadStates(GameObject& self, const TextAsset& file, std::vector<AnimatorState>& states) {
    const std::string where = "controller \"" + file.Name() + "\"";
    json root;
    std::string deep;
    // Nesting depth is checked on the raw text before parsing, so an over-deep file is refused
    // with its own message.
    if (!JsonNestingWithin(file.Text(), kJsonNestingLimit, &deep)) Fault(where + ": " + deep);
    try {
        root = json::parse(file.Text());
    } catch (const json::parse_error& e) {
        Fault(where + ": not valid JSON (" + e.what() + ")");
    }
    if (!root.is_object() || !root.contains("states") || !root["states"].is_array())
        Fault(where + ": the file must hold an object with a list \"states\"");
    CheckKeys(root, {"states"}, where);
    const json& list = root["states"];
    // Sized once before the loop, so the references to its elements stay valid while they are
    // filled; the track and event lists below are handled the same way.
    states.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        const json& j = list[i];
        AnimatorState& s = states[i];
        std::string at = where + ": state " + std::to_string(i);
        if (!j.is_object()) Fault(at + ": a state is an object {\"name\", \"length\", ...}");
        CheckKeys(j, {"name", "length", "loop", "tracks", "events"}, at);
        if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
            Fault(at + ": \"name\" (a non-empty text) is required");
        s.name = j["name"].get<std::string>();
        // Once the name is known, messages use it in place of the index.
        at = where + ": state \"" + s.name + "\"";
        // Names must be unique because FindState returns the first match, which would leave a
        // second state of that name unreachable.
        for (size_t k = 0; k < i; ++k)
            if (states[k].name == s.name) Fault(at + ": a second state has this name");
        if (!j.contains("length")) Fault(at + ": \"length\" (seconds) is required");
        s.length = Number(j["length"], at, "\"length\"");
        // Zero is accepted for a state that does not loop: it is a still pose, held at time 0.
        if (s.length < 0) Fault(at + ": \"length\" must not be negative");
        if (j.contains("loop")) {
            if (!j["loop"].is_boolean()) Fault(at + ": \"loop\" must be true or false");
            s.loop = j["loop"].get<bool>();
        }
        // Update takes the length off the clock until the clock is below it; with a length of 0
        // that loop would not end.
        if (s.loop && s.length <= 0) Fault(at + ": a looping state needs a length above 0");
        if (j.contains("tracks")) {
            const json& tracks = j["tracks"];
            if (!tracks.is_array()) Fault(at + ": \"tracks\" must be a list");
            s.tracks.resize(tracks.size());
            for (size_t t = 0; t < tracks.size(); ++t)
                ReadTrack(self, s.tracks[t], tracks[t], at + ": track " + std::to_string(t));
        }
        if (j.contains("events")) {
            const json& events = j["events"];
            if (!events.is_array()) Fault(at + ": \"events\" must be a list");
            s.events.resize(events.size());
            for (size_t e = 0; e < events.size(); ++e)
                ReadEvent(self, s.events[e], events[e], s.length,
                          at + ": event " + std::to_string(e));
            // FireUpTo walks the events with a single index and stops at the first one not yet
            // due, so they must be in time order. The sort is stable: events written at 0.5, 0.2
            // and 0.5 fire as 0.2, then the two at 0.5 in file order.
            std::stable_sort(
                s.events.begin(), s.events.end(),
                [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
        }
    }
    // Text arguments point into their own strings, which no longer move.
    for (AnimatorState& s : states)
        for (AnimatorEvent& ev : s.events) ev.arg.s = ev.argument;
}

// Picks the last step whose time is at or before `t`; among equal times the last one wins. With
// steps at 0 and 0.5, t = 0.49 gives the first and t = 0.5 the second. The list must not be empty,
// which ReadKeys ensures.
template <class Step>
const Step& StepAt(const std::vector<Step>& steps, float t) {
    // Before the first key the first value holds, as curves do.
    size_t i = 0;
    while (i + 1 < steps.size() && steps[i + 1].time <= t) ++i;
    return steps[i];
}

}  // namespace

bool Animator::Resolve(std::string* error) {
    // Anything the scene file put in `state` is dropped too, since only playing may set it.
    _states.clear();
    state.clear();
    if (controller) {
        try {
            ReadStates(Owner(), *controller, _states);
        } catch (const ControllerFault& f) {
            *error = f.message;
            // A fault can come halfway through the file, so the states read up to then are thrown
            // away.
            _states.clear();
            return false;
        }
    }
    // Runs after the controller is read, as it searches the states just built. A default without
    // any controller is an error too.
    if (!defaultState.empty() && !FindState(defaultState)) {
        *error = "defaultState \"" + defaultState + "\" is not a state of " +
                 (controller ? "controller \"" + controller->Name() + "\""
                             : std::string("this animator (it has no controller)")) +
                 "; name one of its states or leave it empty";
        return false;
    }
    // Play copies a state name into `state`: room for the longest, so playing never allocates.
    size_t longest = 0;
    for (const AnimatorState& s : _states) longest = std::max(longest, s.name.size());
    state.reserve(longest);
    return true;
}

// Exact, case-sensitive match. The pointer goes into _states, so it holds only until that list is
// rebuilt; _current relies on this.
const AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& s : _states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) != nullptr;
}

// Returns the live string, not a copy: a later play or stop changes what the caller sees, so copy
// it to keep it.
const std::string& Animator::CurrentState() const {
    return state;
}

float Animator::StateTime() const {
    if (!_current) return 0;
    // The clock can be past the end while Update fires the last events of a cycle: at 1.2 in a
    // clip of length 1, an event handler that asks gets 1.
    return std::min(_time, _current->length);
}

// Restarts the state even when it is the one already playing. Events are left to Update, so one at
// time 0 does not fire inside this call.
void Animator::Play(std::string_view name) {
    if (!Enabled()) return;
    if (!Owner().ActiveInHierarchy()) {
        // A hidden animator cannot play: say so, or the scene mistake goes unseen.
        Log("Animator on hidden object \"" + Owner().Path() + "\": state \"" + std::string(name) +
            "\" is not played; show the object before playing it");
        return;
    }
    const AnimatorState* s = FindState(name);
    if (!s) {
        Log("Animator on \"" + Owner().Path() + "\": there is no state \"" + std::string(name) +
            "\"; nothing is played");
        return;
    }
    // All play data is set before Apply below, which can call back into this animator when it
    // shows or hides objects. The new serial also tells an Apply or FireUpTo still running further
    // up the call stack that its state is no longer current.
    _current = s;
    _time = 0;
    _nextEvent = 0;
    _playedFrame = time::FrameCount();
    ++_playSerial;
    // Stays within the room Resolve reserved, because that covers the longest state name.
    state.assign(s->name);
    if (trace::Enabled()) {
        std::string path = Owner().Path();
        trace::Event("anim",
                     {{"animator", std::string_view(path)}, {"state", std::string_view(s->name)}});
    }
    // The first pose shows at once, whichever component runs first in this frame.
    Apply(*s, 0);
}

// Moves the serial as well, so a running Apply or FireUpTo sees the stop and returns false.
// Objects are not reset.
void Animator::StopPlaying() {
    _current = nullptr;
    _time = 0;
    _nextEvent = 0;
    ++_playSerial;
    state.clear();
}

// Showing the object again starts the default state from 0; it does not resume, because OnDisable
// forgot the state and its time.
void Animator::OnEnable() {
    if (!defaultState.empty()) Play(defaultState);
}

void Animator::OnDisable() {
    StopPlaying();
}

// Writes the tracks in file order, so when two tracks drive the same property of one object the
// later one wins. After a false result the caller must leave the play data alone, as it may
// already belong to another state.
bool Animator::Apply(const AnimatorState& s, float t) {
    // Remembered at the start: a different value later means that a track's SetActive led to a
    // play or stop on this animator.
    const uint32_t serial = _playSerial;
    for (const AnimatorTrack& track : s.tracks) {
        Transform& node = track.target->Node();
        switch (track.property) {
            case AnimatedProperty::PositionX:
            case AnimatedProperty::PositionY: {
                // Read, change one axis, write back: an X track and a Y track on the same object
                // then keep each other's value, and z is untouched.
                Vector3 p = node.LocalPosition();
                (track.property == AnimatedProperty::PositionX ? p.x : p.y) =
                    track.curve.Evaluate(t);
                node.SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::Rotation:
                // Replaces the whole local rotation, so a tilt about x or y set elsewhere is lost
                // while this track plays.
                node.SetLocalRotation(Quaternion::FromZ(track.curve.Evaluate(t)));
                break;
            case AnimatedProperty::ScaleX:
            case AnimatedProperty::ScaleY: {
                // Same read and write back as for position, so the other axes keep their scale.
                Vector3 sc = node.LocalScale();
                (track.property == AnimatedProperty::ScaleX ? sc.x : sc.y) =
                    track.curve.Evaluate(t);
                node.SetLocalScale(sc);
                break;
            }
            case AnimatedProperty::ColorR:
                track.renderer->color.r = track.curve.Evaluate(t);
                break;
            case AnimatedProperty::ColorG:
                track.renderer->color.g = track.curve.Evaluate(t);
                break;
            case AnimatedProperty::ColorB:
                track.renderer->color.b = track.curve.Evaluate(t);
                break;
            case AnimatedProperty::ColorA:
                track.renderer->color.a = track.curve.Evaluate(t);
                break;
            case AnimatedProperty::Sprite:
                track.renderer->sprite = StepAt(track.sprites, t).sprite;
                break;
            case AnimatedProperty::Active: {
                bool active = StepAt(track.shown, t).active;
                // SetActive is called only on a real change, not on every frame of the clip.
                if (track.target->ActiveSelf() != active) {
                    track.target->SetActive(active);
                    // Hiding the animator's own object (or a parent) stops it.
                    if (_playSerial != serial) return false;
                }
                break;
            }
        }
    }
    return true;
}

// _nextEvent carries over between calls, so each event fires once per cycle however the frames
// fall.
bool Animator::FireUpTo(const AnimatorState& s, float t) {
    const uint32_t serial = _playSerial;
    while (_nextEvent < s.events.size() && s.events[_nextEvent].time <= t) {
        // The index moves on before the call. If the operation plays a state, Play sets the index
        // to 0, and an increment afterwards would skip that state's first event.
        const AnimatorEvent& ev = s.events[_nextEvent++];
        ev.method->invoke(ev.target, ev.arg);
        // Stops even if the operation replayed the same state: the clock and index have been
        // reset, so the remaining events belong to the new run.
        if (_playSerial != serial) return false;
    }
    return true;
}

// The pose is written before the events due at that time, so an operation called by an event finds
// the objects already in place. The exception is a loop's wrap, where the rest of the old cycle
// fires with the last frame's pose still showing.
void Animator::Update() {
    if (!_current) return;
    const AnimatorState& s = *_current;
    // A state played during this frame starts at 0 in this frame whether this update runs
    // before or after the component that played it.
    if (_playedFrame != time::FrameCount()) _time += time::DeltaTime();
    if (s.loop) {
        // Each cycle passed fires the rest of its events, then the clip starts over.
        while (_time >= s.length) {
            // With length 1, a clock at 0.9 and a frame of 0.3, the clock reaches 1.2: events up
            // to 1 fire, the clock becomes 0.2, and the new cycle is posed and fired up to 0.2. A
            // frame longer than the clip goes round several times. If an event changes the state,
            // nothing more may be subtracted from the clock, which Play has reset.
            if (!FireUpTo(s, s.length)) return;
            _time -= s.length;
            _nextEvent = 0;
        }
        if (!Apply(s, _time)) return;
        FireUpTo(s, _time);
        return;
    }
    // Holding at the length keeps the last pose written every frame, so other code cannot
    // lastingly change those properties while the state is current. The events are used up by then
    // and do not fire again.
    _time = std::min(_time, s.length);
    if (!Apply(s, _time)) return;
    FireUpTo(s, _time);
}

}  // namespace salon
