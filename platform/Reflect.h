// Reflection of component classes: every component class declares its fields and public
// operations once, in its .cpp file, with SALON_REFLECT. That one declaration is what loads the
// component from scene files, writes it into the state dump and lets UI buttons and QA scripts
// call its operations by name. There is no second list of names anywhere.
//
//   // Hair.h
//   class Hair : public Component {
//       SALON_COMPONENT(Hair, Component)
//   public:
//       void SetColor(int32_t idColor);
//       float leng = 0;
//   private:
//       SpriteRenderer* _sprietRendereHair = nullptr;
//   };
//
//   // Hair.cpp
//   SALON_REFLECT(Hair) {
//       SALON_FIELD(_sprietRendereHair);
//       SALON_FIELD(leng);
//       SALON_METHOD(SetColor);
//   }
//
// An operation made for some whole numbers only says so where it is declared, once:
//   SALON_METHOD(StartPlayGame).Allows(0, 5);
// QA scripts and scene bindings are held to it (a value outside is refused with the ranges in
// the message); the game's own calls are not checked.
//
// What a scene must give a field is said where the field is declared, once:
//   SALON_FIELD(_hair).Required();                  // a reference (each entry of a list) is set
//   SALON_FIELD(_spriteHair_0).Length(24, "8 colour groups of 3 variants");
//   SALON_FIELD(_curlet).Required().MinLength(3, "big curler, small curler, straightener");
//   SALON_FIELD(holdSeconds).Above(0);              // also Allows(min, max), AtLeast, AtMost
// The loader checks these once every field of the scene is set, before the component's Resolve,
// and a scene that breaks one fails to load naming file, object, component and field. Resolve
// keeps only the checks these cannot say.
//
// Enumerations used in fields or operations are declared once with SALON_ENUM next to their
// definition. TypeInfo objects are built on first use and live for the whole process.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace salon {

class Component;
class Collider2D;
class GameObject;
class Transform;
class Sprite;
class AudioClip;
class TextAsset;
class AnimationCurve;
struct TypeInfo;

enum class FieldKind : uint8_t {
    Bool,
    Int,
    UInt,
    Float,
    String,
    Vector2,
    Vector3,
    Quaternion,
    Color,
    Enum,
    ObjectRef,     // GameObject* or Transform*
    ComponentRef,  // pointer to a component class
    Asset,         // const Sprite*, const AudioClip*, const TextAsset*
    Curve,         // AnimationCurve
    Array,         // std::vector of any of the above
};

enum class AssetKind : uint8_t { Sprite, AudioClip, TextAsset };

struct EnumInfo {
    const char* typeName = "";
    std::vector<std::pair<std::string, int32_t>> values;
    // Name of a value, or null when the value has no name.
    const char* NameOf(int32_t value) const;
    bool Parse(std::string_view name, int32_t* value) const;
};

// Specialised by SALON_ENUM for every reflected enumeration.
template <class E>
struct EnumReflection;

// Type-erased description of one value type, recursive for arrays.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    const EnumInfo* (*enumInfo)() = nullptr;       // Enum
    const TypeInfo& (*componentType)() = nullptr;  // ComponentRef
    bool isTransformRef = false;                   // ObjectRef holding a Transform*
    AssetKind assetKind = AssetKind::Sprite;       // Asset
    const FieldType* element = nullptr;            // Array
    size_t (*arraySize)(const void* array) = nullptr;
    void (*arrayResize)(void* array, size_t n) = nullptr;
    void* (*arrayAt)(void* array, size_t i) = nullptr;
    int32_t (*enumGet)(const void* slot) = nullptr;
    void (*enumSet)(void* slot, int32_t value) = nullptr;
    // Reads and writes a ComponentRef slot; Set is only called with a component of the right type.
    Component* (*componentGet)(const void* slot) = nullptr;
    void (*componentSet)(void* slot, Component* value) = nullptr;
};

// What a scene must give one field, declared with it (SALON_FIELD(x).Required() ...) and
// checked by the loader before the component's Resolve. The defaults ask nothing.
struct FieldRules {
    // A reference or asset must be set (for a list of them: every entry); a curve needs keys.
    bool required = false;
    // A list holds minLength..maxLength entries; `lengthNote` says what they are.
    size_t minLength = 0;
    size_t maxLength = SIZE_MAX;
    const char* lengthNote = nullptr;
    // A number lies within min..max (both included), or above min when minOpen.
    bool ranged = false;
    double min = -HUGE_VAL, max = HUGE_VAL;
    bool minOpen = false;

    // "0..2", "above 0", "above 0 and at most 1".
    std::string RangeText() const;
};

struct FieldDesc {
    const char* name = "";
    const FieldType* type = nullptr;
    void* (*access)(Component* owner) = nullptr;  // instance fields
    void* staticAddress = nullptr;                // static fields
    FieldRules rules;
};

// The first declared field rule that a component's values break, as the loader reports it:
// `field` is the field's name (with "[K]" for a list entry), `why` says what to give instead.
struct FieldFault {
    std::string field;
    std::string why;
};
// Checks every field rule of the component's class and its bases; false with the first fault.
bool CheckFieldRules(Component& component, FieldFault* fault);

enum class ArgKind : uint8_t { None, Int, Bool, Float, String, Enum };

struct MethodArg {
    int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string_view s;
};

// A closed range of whole numbers, both ends included.
struct ArgRange {
    int32_t min = 0, max = 0;
};

struct MethodDesc {
    const char* name = "";
    ArgKind arg = ArgKind::None;
    const EnumInfo* (*enumInfo)() = nullptr;
    void (*invoke)(Component* target, const MethodArg& arg) = nullptr;
    // The whole-number (or enumerator) arguments the operation is made for, declared with the
    // operation: `SALON_METHOD(StartPlayGame).Allows(0, 5)`. Empty: any value. Calls from outside
    // the game (QA scripts, scene bindings) are checked against it; the game's own calls are not.
    std::vector<ArgRange> allowed;

    bool Allows(int32_t value) const;
    // "0..5", "0..20 or 1000"; empty when any value is allowed.
    std::string AllowedText() const;
};

// Which optional hooks a component class overrides; the runtime lists a component for a hook
// only when its class has it.
enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookTrigger = 1u << 1,
    kHookPointer = 1u << 2,
    kHookGui = 1u << 3,
};

struct TypeInfo {
    const char* name = "";
    const TypeInfo* base = nullptr;
    Component* (*create)() = nullptr;  // null for abstract classes
    std::vector<FieldDesc> fields;     // own fields, in declaration order
    std::vector<FieldDesc> statics;
    std::vector<MethodDesc> methods;
    uint32_t hooks = 0;
    // Puts the class's static state back to its start values; the runtime calls it for every
    // class when a runtime is created, so that each run (and each test) starts clean.
    void (*resetStatics)() = nullptr;

    bool IsA(const TypeInfo& other) const;
    // Searches this class, then its bases.
    const MethodDesc* FindMethod(std::string_view name) const;
    const FieldDesc* FindField(std::string_view name) const;
};

namespace types {
void Register(const TypeInfo& info);
const TypeInfo* Find(std::string_view name);
const std::vector<const TypeInfo*>& All();
}  // namespace types

struct TypeRegistrar {
    explicit TypeRegistrar(const TypeInfo& (*get)()) { types::Register(get()); }
};

// ---- Field type deduction ---------------------------------------------------------------

template <class T, class = void>
struct FieldTypeOf;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};
// Field types a scene can leave unset: references, assets, curves, and lists of them.
template <class T>
constexpr bool CanBeRequired() {
    if constexpr (std::is_pointer_v<T> || std::is_same_v<T, AnimationCurve>)
        return true;
    else if constexpr (IsVector<T>::value)
        return CanBeRequired<typename IsVector<T>::Element>();
    else
        return false;
}
template <class T>
constexpr bool IsRangedNumber =
    std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, float>;
template <FieldKind K>
const FieldType* Simple() {
    static const FieldType t{.kind = K};
    return &t;
}
}  // namespace detail

template <>
struct FieldTypeOf<bool> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Bool>(); }
};
template <>
struct FieldTypeOf<int32_t> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Int>(); }
};
template <>
struct FieldTypeOf<uint32_t> {
    static const FieldType* Get() { return detail::Simple<FieldKind::UInt>(); }
};
template <>
struct FieldTypeOf<float> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Float>(); }
};
template <>
struct FieldTypeOf<std::string> {
    static const FieldType* Get() { return detail::Simple<FieldKind::String>(); }
};
template <>
struct FieldTypeOf<Vector2> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Vector2>(); }
};
template <>
struct FieldTypeOf<Vector3> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Vector3>(); }
};
template <>
struct FieldTypeOf<Quaternion> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Quaternion>(); }
};
template <>
struct FieldTypeOf<Color> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Color>(); }
};
template <>
struct FieldTypeOf<AnimationCurve> {
    static const FieldType* Get() { return detail::Simple<FieldKind::Curve>(); }
};
template <>
struct FieldTypeOf<GameObject*> {
    static const FieldType* Get() { return detail::Simple<FieldKind::ObjectRef>(); }
};
template <>
struct FieldTypeOf<Transform*> {
    static const FieldType* Get() {
        static const FieldType t{.kind = FieldKind::ObjectRef, .isTransformRef = true};
        return &t;
    }
};
template <>
struct FieldTypeOf<const Sprite*> {
    static const FieldType* Get() {
        static const FieldType t{.kind = FieldKind::Asset, .assetKind = AssetKind::Sprite};
        return &t;
    }
};
template <>
struct FieldTypeOf<const AudioClip*> {
    static const FieldType* Get() {
        static const FieldType t{.kind = FieldKind::Asset, .assetKind = AssetKind::AudioClip};
        return &t;
    }
};
template <>
struct FieldTypeOf<const TextAsset*> {
    static const FieldType* Get() {
        static const FieldType t{.kind = FieldKind::Asset, .assetKind = AssetKind::TextAsset};
        return &t;
    }
};

template <class E>
struct FieldTypeOf<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(sizeof(E) == 4, "reflected enumerations are 32-bit");
    static const FieldType* Get() {
        static const FieldType t{
            .kind = FieldKind::Enum,
            .enumInfo = &EnumReflection<E>::Info,
            .enumGet =
                [](const void* s) { return static_cast<int32_t>(*static_cast<const E*>(s)); },
            .enumSet = [](void* s, int32_t v) { *static_cast<E*>(s) = static_cast<E>(v); },
        };
        return &t;
    }
};

// Pointers to component classes. The class must be complete where SALON_REFLECT is used.
template <class T>
struct FieldTypeOf<T*, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static const FieldType* Get() {
        static const FieldType t{
            .kind = FieldKind::ComponentRef,
            .componentType = &T::StaticType,
            .componentGet = [](const void* s) -> Component* { return *static_cast<T* const*>(s); },
            .componentSet = [](void* s,
                               Component* c) { *static_cast<T**>(s) = static_cast<T*>(c); },
        };
        return &t;
    }
};

template <class V>
struct FieldTypeOf<V, std::enable_if_t<detail::IsVector<V>::value>> {
    using E = typename detail::IsVector<V>::Element;
    static const FieldType* Get() {
        static const FieldType t{
            .kind = FieldKind::Array,
            .element = FieldTypeOf<E>::Get(),
            .arraySize = [](const void* a) { return static_cast<const V*>(a)->size(); },
            .arrayResize = [](void* a, size_t n) { static_cast<V*>(a)->resize(n); },
            .arrayAt = [](void* a, size_t i) -> void* { return &(*static_cast<V*>(a))[i]; },
        };
        return &t;
    }
};

// ---- Operation argument deduction -------------------------------------------------------

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_enum_v<D>)
        return ArgKind::Enum;
    else if constexpr (std::is_integral_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else
        static_assert(sizeof(D) == 0, "operation argument must be int, bool, float, enum or text");
}

template <class A>
decltype(auto) ArgValue(const MethodArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>)
        return a.b;
    else if constexpr (std::is_enum_v<D>)
        return static_cast<D>(a.i);
    else if constexpr (std::is_integral_v<D>)
        return static_cast<D>(a.i);
    else if constexpr (std::is_floating_point_v<D>)
        return static_cast<D>(a.f);
    else if constexpr (std::is_same_v<D, std::string>)
        return std::string(a.s);
    else
        return a.s;
}

template <class C, class F>
struct MemberPtr {
    using type = F C::*;
};

template <auto M>
struct MethodTraits;
template <class C, void (C::*M)()>
struct MethodTraits<M> {
    using Class = C;
    static constexpr ArgKind kArg = ArgKind::None;
    static const EnumInfo* (*EnumOf())() { return nullptr; }
    static void Invoke(Component* c, const MethodArg&) { (static_cast<C*>(c)->*M)(); }
};
template <class C, class A, void (C::*M)(A)>
struct MethodTraits<M> {
    using Class = C;
    static constexpr ArgKind kArg = ArgKindOf<A>();
    static const EnumInfo* (*EnumOf())() {
        if constexpr (std::is_enum_v<std::remove_cvref_t<A>>)
            return &EnumReflection<std::remove_cvref_t<A>>::Info;
        else
            return nullptr;
    }
    static void Invoke(Component* c, const MethodArg& a) {
        (static_cast<C*>(c)->*M)(ArgValue<A>(a));
    }
};
}  // namespace detail

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // What SALON_FIELD returns: the rules a scene's value of the field just declared must keep.
    // Each rule is offered only where it can apply, so that a rule that could never fail (a
    // number "required", a text with a length) does not compile.
    template <class T>
    class FieldRuleBuilder {
    public:
        FieldRuleBuilder(TypeInfo& info, size_t index) : _info(info), _index(index) {}
        // Set, and for a list every entry set.
        FieldRuleBuilder& Required() requires(detail::CanBeRequired<T>()) {
            Rules().required = true;
            return *this;
        }
        // Exactly n entries; `note` says what they are, for the message.
        FieldRuleBuilder& Length(size_t n,
                                 const char* note = nullptr) requires(detail::IsVector<T>::value) {
            Rules().minLength = Rules().maxLength = n;
            Rules().lengthNote = note;
            return *this;
        }
        FieldRuleBuilder& MinLength(size_t n, const char* note = nullptr) requires(
            detail::IsVector<T>::value) {
            Rules().minLength = n;
            Rules().lengthNote = note;
            return *this;
        }
        // min..max, both included.
        FieldRuleBuilder& Allows(T min, T max) requires(detail::IsRangedNumber<T>) {
            return AtLeast(min).AtMost(max);
        }
        FieldRuleBuilder& AtLeast(T min) requires(detail::IsRangedNumber<T>) {
            return Lower(min, false);
        }
        // More than min.
        FieldRuleBuilder& Above(T min) requires(detail::IsRangedNumber<T>) {
            return Lower(min, true);
        }
        FieldRuleBuilder& AtMost(T max) requires(detail::IsRangedNumber<T>) {
            Rules().ranged = true;
            Rules().max = static_cast<double>(max);
            return *this;
        }

    private:
        FieldRules& Rules() { return _info.fields[_index].rules; }
        FieldRuleBuilder& Lower(T min, bool open) {
            Rules().ranged = true;
            Rules().min = static_cast<double>(min);
            Rules().minOpen = open;
            return *this;
        }
        TypeInfo& _info;
        size_t _index;
    };

    template <auto M>
    FieldRuleBuilder<std::remove_cvref_t<decltype(std::declval<C&>().*M)>> Field(const char* name) {
        using T = std::remove_cvref_t<decltype(std::declval<C&>().*M)>;
        _info.fields.push_back(FieldDesc{
            .name = name,
            .type = FieldTypeOf<T>::Get(),
            .access = [](Component* c) -> void* { return &(static_cast<C*>(c)->*M); },
            .rules = {},
        });
        return {_info, _info.fields.size() - 1};
    }

    template <auto P>
    void Static(const char* name) {
        using T = std::remove_cvref_t<decltype(*P)>;
        _info.statics.push_back(FieldDesc{
            .name = name, .type = FieldTypeOf<T>::Get(), .staticAddress = (void*)P, .rules = {}});
    }

    void ResetStatics(void (*reset)()) { _info.resetStatics = reset; }

    // What SALON_METHOD returns: further rules of the operation just declared.
    template <ArgKind K>
    class MethodRules {
    public:
        MethodRules(TypeInfo& info, size_t index) : _info(info), _index(index) {}
        // Adds the range min..max to the arguments the operation takes (whole-number and
        // enumeration operations only).
        MethodRules& Allows(int32_t min,
                            int32_t max) requires(K == ArgKind::Int || K == ArgKind::Enum) {
            _info.methods[_index].allowed.push_back({min, max});
            return *this;
        }

    private:
        TypeInfo& _info;
        size_t _index;
    };

    template <auto M>
    MethodRules<detail::MethodTraits<M>::kArg> Method(const char* name) {
        using Tr = detail::MethodTraits<M>;
        _info.methods.push_back(MethodDesc{.name = name,
                                           .arg = Tr::kArg,
                                           .enumInfo = Tr::EnumOf(),
                                           .invoke = &Tr::Invoke,
                                           .allowed = {}});
        return {_info, _info.methods.size() - 1};
    }

private:
    TypeInfo& _info;
};

template <class C>
const TypeInfo& BuildType(const char* name) {
    static TypeInfo info;
    info.name = name;
    if constexpr (!std::is_same_v<C, typename C::Super>) info.base = &C::Super::StaticType();
    if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
        info.create = []() -> Component* { return new C(); };
    info.hooks = C::HookMask();
    TypeBuilder<C> builder(info);
    C::Reflect(builder);
    return info;
}

}  // namespace salon

// Inside the class body of every component class.
#define SALON_COMPONENT(Class, Base)                     \
public:                                                  \
    using Self = Class;                                  \
    using Super = Base;                                  \
    static const ::salon::TypeInfo& StaticType();        \
    const ::salon::TypeInfo& Type() const override {     \
        return StaticType();                             \
    }                                                    \
    static void Reflect(::salon::TypeBuilder<Class>& t); \
    static uint32_t HookMask();                          \
                                                         \
private:

// Detects whether Class (or a base below Component) overrides a hook.
#define SALON_HOOK_OVERRIDDEN(Class, Hook, Sig) \
    (!std::is_same_v<decltype(&Class::Hook),    \
                     ::salon::detail::MemberPtr<::salon::Component, Sig>::type>)

// In the class's .cpp file, inside namespace salon, followed by the body listing the fields.
#define SALON_REFLECT(Class)                                                             \
    const ::salon::TypeInfo& Class::StaticType() {                                       \
        static const ::salon::TypeInfo& info = ::salon::BuildType<Class>(#Class);        \
        return info;                                                                     \
    }                                                                                    \
    uint32_t Class::HookMask() {                                                         \
        uint32_t m = 0;                                                                  \
        if (SALON_HOOK_OVERRIDDEN(Class, Update, void())) m |= ::salon::kHookUpdate;     \
        if (SALON_HOOK_OVERRIDDEN(Class, TriggerBegin, void(::salon::Collider2D&)) ||    \
            SALON_HOOK_OVERRIDDEN(Class, TriggerContinue, void(::salon::Collider2D&)) || \
            SALON_HOOK_OVERRIDDEN(Class, TriggerEnd, void(::salon::Collider2D&)))        \
            m |= ::salon::kHookTrigger;                                                  \
        if (SALON_HOOK_OVERRIDDEN(Class, PointerPress, void()) ||                        \
            SALON_HOOK_OVERRIDDEN(Class, PointerDrag, void()))                           \
            m |= ::salon::kHookPointer;                                                  \
        if (SALON_HOOK_OVERRIDDEN(Class, Gui, void())) m |= ::salon::kHookGui;           \
        return m;                                                                        \
    }                                                                                    \
    namespace {                                                                          \
    const ::salon::TypeRegistrar salonRegistrar##Class{&Class::StaticType};              \
    }                                                                                    \
    void Class::Reflect([[maybe_unused]] ::salon::TypeBuilder<Class>& t)

#define SALON_FIELD(name) t.template Field<&Self::name>(#name)
#define SALON_STATIC(name) t.template Static<&Self::name>(#name)
#define SALON_METHOD(name) t.template Method<&Self::name>(#name)
// For an overloaded operation: SALON_METHOD_OVERLOAD(SetComb, void, ()) picks that overload.
#define SALON_METHOD_OVERLOAD(name, Ret, Args) \
    t.template Method<static_cast<Ret(Self::*) Args>(&Self::name)>(#name)

namespace salon::detail {
// How many names "a, b, c" (SALON_ENUM's list, as the preprocessor spells it) holds.
constexpr size_t CountNames(std::string_view list) {
    size_t n = 1;
    for (char c : list)
        if (c == ',') ++n;
    return n;
}
// The names of "a, b, c", in order, without the spaces around them.
template <size_t N>
constexpr std::array<std::string_view, N> SplitNames(std::string_view list) {
    std::array<std::string_view, N> names{};
    for (size_t i = 0; i < N; ++i) {
        const size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        names[i] = name;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return names;
}
// Pairs the names with the values, for the loader, the state dump and operation calls.
template <class E, size_t N>
EnumInfo MakeEnumInfo(const char* typeName, const std::array<std::string_view, N>& names,
                      const std::array<E, N>& values) {
    EnumInfo info;
    info.typeName = typeName;
    for (size_t i = 0; i < N; ++i)
        info.values.emplace_back(std::string(names[i]), static_cast<int32_t>(values[i]));
    return info;
}
}  // namespace salon::detail

// Next to an enumeration's definition (at namespace salon scope):
//   enum class Tip : int32_t { left = 0, right = 1 };
//   SALON_ENUM(Tip, left, right)
// The list is the one list of the enumeration's names: `values` and `names` hold it at compile
// time (for tables derived from it, see EnumValues and EnumNames), Info() at run time.
#define SALON_ENUM(Enum, ...)                                                                   \
    template <>                                                                                 \
    struct EnumReflection<Enum> {                                                               \
        static constexpr auto values = [] {                                                     \
            using enum Enum;                                                                    \
            return std::array<Enum, ::salon::detail::CountNames(#__VA_ARGS__)>{__VA_ARGS__};    \
        }();                                                                                    \
        static constexpr auto names = ::salon::detail::SplitNames<values.size()>(#__VA_ARGS__); \
        static const ::salon::EnumInfo* Info() {                                                \
            static const ::salon::EnumInfo info =                                               \
                ::salon::detail::MakeEnumInfo<Enum>(#Enum, names, values);                      \
            return &info;                                                                       \
        }                                                                                       \
    };

namespace salon {
// A reflected enumeration's values and names in the order SALON_ENUM lists them, at compile time.
template <class E>
constexpr const auto& EnumValues() {
    return EnumReflection<E>::values;
}
template <class E>
constexpr const auto& EnumNames() {
    return EnumReflection<E>::names;
}
}  // namespace salon
