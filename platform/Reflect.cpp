#include "platform/Reflect.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace salon {

const char* EnumInfo::NameOf(int32_t value) const {
    for (auto& [n, v] : values)
        if (v == value) return n.c_str();
    return nullptr;
}

bool EnumInfo::Parse(std::string_view name, int32_t* value) const {
    for (auto& [n, v] : values)
        if (n == name) {
            *value = v;
            return true;
        }
    return false;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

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

std::string MethodDesc::AllowedText() const {
    std::string out;
    for (size_t i = 0; i < allowed.size(); ++i) {
        if (i > 0) out += i + 1 == allowed.size() ? " or " : ", ";
        out += std::to_string(allowed[i].min);
        if (allowed[i].max != allowed[i].min) out += ".." + std::to_string(allowed[i].max);
    }
    return out;
}

}  // namespace salon
