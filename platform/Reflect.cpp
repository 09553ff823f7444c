/*
 * Answers lookups on the reflection tables and checks a component's values against its declared
 * field rules. Member lookups walk from a class up to its bases, while the registry is a flat list
 * of pointers to TypeInfo objects it does not own. A rule check enters at CheckFieldRules, goes
 * down from the root class to the component's own class and reads each value through the field's
 * type-erased accessors. It stops at the first broken rule and fills the FieldFault; when all
 * rules hold, the fault is left untouched.
 */
#include "platform/Reflect.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

#include "platform/AnimationCurve.h"
#include "platform/Component.h"

namespace salon {

// The returned text belongs to this EnumInfo. If two names share a value, the one listed first is
// returned.
const char* EnumInfo::NameOf(int32_t value) const {
    for (auto& [n, v] : values)
        if (v == value) return n.c_str();
    return nullptr;
}

// Matching is exact, case included; on failure `value` is not written.
bool EnumInfo::Parse(std::string_view name, int32_t* value) const {
    for (auto& [n, v] : values)
        if (n == name) {
            *value = v;
            return true;
        }
    return false;
}

// Types are compared by address, which works because each class has a single TypeInfo. A type
// counts as its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The nearest class wins, so a name declared again in a derived class hides the base's entry.
const MethodDesc* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& m : t->methods)
            if (n == m.name) return &m;
    return nullptr;
}

const FieldDesc* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (auto& f : t->fields)
            if (n == f.name) return &f;
    return nullptr;
}

namespace types {
namespace {
// A function-local static, because SALON_REFLECT's registrars run during static initialisation, in
// no fixed order between source files; the list is built by whichever comes first.
std::vector<const TypeInfo*>& Registry() {
    static std::vector<const TypeInfo*> all;
    return all;
}
}  // namespace
void Register(const TypeInfo& info) {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), &info) == r.end()) r.push_back(&info);
}
const TypeInfo* Find(std::string_view name) {
    for (const TypeInfo* t : Registry())
        if (name == t->name) return t;
    return nullptr;
}
const std::vector<const TypeInfo*>& All() {
    return Registry();
}
}  // namespace types

bool MethodDesc::Allows(int32_t value) const {
    if (allowed.empty()) return true;
    for (const ArgRange& r : allowed)
        if (value >= r.min && value <= r.max) return true;
    return false;
}

// Ranges 0..2, 5..5 and 8..9 read "0..2, 5 or 8..9".
std::string MethodDesc::AllowedText() const {
    std::string out;
    for (size_t i = 0; i < allowed.size(); ++i) {
        if (i > 0) out += i + 1 == allowed.size() ? " or " : ", ";
        out += std::to_string(allowed[i].min);
        if (allowed[i].max != allowed[i].min) out += ".." + std::to_string(allowed[i].max);
    }
    return out;
}

namespace {
// A bound or a value as a scene would write it: whole numbers without a point.
std::string NumberText(double v) {
    char buffer[32];
    // Infinity passes the floor test but not the size limit, and NaN equals nothing, so both take
    // the %g branch. The limit also keeps the %.0f text well inside the buffer.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", v);
    else
        std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

// What a scene writes to set a reference of this kind, for "must be set" messages.
std::string HowToSet(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
            return "give an object's path";
        case FieldKind::ComponentRef: {
            const std::string name = type.componentType().name;
            const bool vowel = std::string_view("AEIO").find(name[0]) != std::string_view::npos;
            return std::string("give the path of an object with ") + (vowel ? "an " : "a ") + name;
        }
        case FieldKind::Asset:
            switch (type.assetKind) {
                case AssetKind::Sprite:
                    return "give a sprite's name";
                case AssetKind::AudioClip:
                    return "give an audio clip's name";
                case AssetKind::TextAsset:
                    return "give a file's path under assets/";
            }
            break;
        case FieldKind::Curve:
            return "give its keys, [[time, value], ...]";
        default:
            break;
    }
    return "give a value";
}

// Whether a reference, asset or curve slot holds something.
bool IsSet(const FieldType& type, void* slot) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::Asset:
            return *static_cast<void* const*>(slot) != nullptr;
        case FieldKind::ComponentRef:
            return type.componentGet(slot) != nullptr;
        case FieldKind::Curve:
            return !static_cast<const AnimationCurve*>(slot)->keys.empty();
        default:
            return true;  // the declaration only offers Required() for the kinds above
    }
}

// All three number kinds convert to double exactly, so comparing with the bounds loses nothing.
double NumberIn(const FieldType& type, const void* slot) {
    switch (type.kind) {
        case FieldKind::Int:
            return *static_cast<const int32_t*>(slot);
        case FieldKind::UInt:
            return *static_cast<const uint32_t*>(slot);
        case FieldKind::Float:
            return *static_cast<const float*>(slot);
        default:
            return 0;
    }
}

// Checks length first, then set references, then range, so a list of the wrong length is reported
// before its unset entries.
bool CheckField(const FieldDesc& f, Component& c, FieldFault* fault) {
    const FieldRules& rules = f.rules;
    const FieldType& type = *f.type;
    void* slot = f.access(&c);
    auto fail = [&](std::string field, std::string why) {
        fault->field = std::move(field);
        fault->why = std::move(why);
        return false;
    };
    if (type.kind == FieldKind::Array) {
        const size_t n = type.arraySize(slot);
        // With Length(24) and 23 entries the message starts "holds 23 entries; give exactly 24".
        if (n < rules.minLength || n > rules.maxLength) {
            std::string why = "holds " + std::to_string(n) + (n == 1 ? " entry" : " entries") +
                              "; give " +
                              (rules.minLength == rules.maxLength ? "exactly " : "at least ") +
                              std::to_string(rules.minLength);
            if (rules.lengthNote) why += std::string(" (") + rules.lengthNote + ")";
            return fail(f.name, why);
        }
        // An empty list passes here, having no entry to fail; only a minimum length rejects it.
        if (rules.required)
            for (size_t i = 0; i < n; ++i)
                if (!IsSet(*type.element, type.arrayAt(slot, i)))
                    return fail(std::string(f.name) + "[" + std::to_string(i) + "]",
                                "must be set: " + HowToSet(*type.element));
    } else if (rules.required && !IsSet(type, slot)) {
        return fail(f.name, "must be set: " + HowToSet(type));
    }
    if (rules.ranged) {
        const double v = NumberIn(type, slot);
        // The comparisons are negated so that NaN, for which every comparison is false, counts as
        // out of range. With Above(0), a value of 0 is refused.
        const bool low = rules.minOpen ? !(v > rules.min) : !(v >= rules.min);
        if (low || !(v <= rules.max))
            return fail(f.name, "give a number " + rules.RangeText() + ", not " + NumberText(v));
    }
    return true;
}

bool CheckRulesOf(const TypeInfo& type, Component& c, FieldFault* fault) {
    // Base classes go first, so a fault in an inherited field is reported before one in the
    // class's own fields.
    if (type.base && !CheckRulesOf(*type.base, c, fault)) return false;
    for (const FieldDesc& f : type.fields)
        if (!CheckField(f, c, fault)) return false;
    return true;
}
}  // namespace

std::string FieldRules::RangeText() const {
    // An infinite bound means that side was never declared and is left out of the text.
    const bool hasMin = min > -HUGE_VAL, hasMax = max < HUGE_VAL;
    if (hasMin && hasMax && !minOpen) return NumberText(min) + ".." + NumberText(max);
    std::string out;
    if (hasMin) out = (minOpen ? "above " : "at least ") + NumberText(min);
    if (hasMin && hasMax) out += " and ";
    if (hasMax) out += "at most " + NumberText(max);
    return out;
}

bool CheckFieldRules(Component& component, FieldFault* fault) {
    // Type() is virtual, so the check covers the object's actual class even through a Component
    // reference.
    return CheckRulesOf(component.Type(), component, fault);
}

}  // namespace salon
