/*
 * Walks over the objects and components of a state dump and collects messages instead of stopping
 * at the first broken rule. The component's type name selects the rules. Pool sizes are compared
 * with those of earlier dumps, so one SoakChecks has to serve the whole run.
 */
#include "soak/SoakChecks.h"

namespace salon::soak {

namespace {

using json = nlohmann::json;

// Whether a value holds a number that is not finite (the dump writes those as null) anywhere.
bool HasNull(const json& v) {
    if (v.is_null()) return true;
    // Arrays are searched at every depth, so [1, [null]] counts; the members of an object are not
    // looked at.
    if (v.is_array())
        for (const json& e : v)
            if (HasNull(e)) return true;
    return false;
}

// Pools whose size the scene fixes: the foam bubbles and their colliders, the shampoo and shower
// points, the strands and decorations a page scroll carries.
const char* const kPools[][2] = {
    {"InstrumentController", "_buble"},
    {"InstrumentController", "_bubleCollider"},
    {"InstrumentController", "_shampooAll"},
    {"InstrumentController", "_showerAll"},
    {"InstrumentController", "_hairClass"},
    {"CameraScroll", "_hair"},
    {"CameraScroll", "_decor"},
};

}  // namespace

// A dump without objects, or an object without components, throws here instead of passing as
// unbroken.
std::vector<std::string> SoakChecks::Check(const json& state) {
    std::vector<std::string> broken;
    const json& objects = state.at("objects");
    // Follows a reference to the component of the given type on the object with that id; null when
    // the value is no reference or nothing matches. The pointer leads into the dump itself.
    auto component = [&](const json& ref, const char* type) -> const json* {
        if (!ref.is_object() || !ref.contains("ref")) return nullptr;
        for (const json& o : objects)
            if (o.at("id") == ref["ref"])
                for (const json& c : o.at("components"))
                    if (c.at("type") == type) return &c;
        return nullptr;
    };

    for (const json& o : objects) {
        const std::string path = o.value("scene", "") + ":" + o.value("path", "");
        for (const json& c : o.at("components")) {
            const std::string type = c.value("type", "");
            const json& f = c.at("fields");
            if (type == "CameraScroll") {
                const json& index = f.value("index", json());
                // A missing index arrives here as null and is reported too; the type test comes
                // first because get would throw on null.
                if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() > 6)
                    broken.push_back(path + ": page index " + index.dump() + " is not 0..6");
            } else if (type == "DecorController") {
                for (const char* group : {"_buses", "_glases", "_hats"}) {
                    // Counted anew for each group, so one item of _hats and one of _glases may be
                    // worn together, while two of _hats are reported.
                    int worn = 0;
                    for (const json& ref : f.value(group, json::array())) {
                        const json* decor = component(ref, "Decor");
                        if (decor && decor->at("fields").value("used", false)) ++worn;
                    }
                    if (worn > 1)
                        broken.push_back(path + ": " + std::to_string(worn) + " items of " + group +
                                         " worn at once");
                }
            } else if (type == "Hair") {
                for (const auto& [name, value] : f.items())
                    if (HasNull(value))
                        broken.push_back(path + ": strand field " + name + " is " + value.dump());
                // These belong to the object, not to the component's fields; a missing one reads
                // as null and is reported as well.
                for (const char* key : {"position", "localPosition", "localScale"})
                    if (HasNull(o.value(key, json())))
                        broken.push_back(path + ": strand " + key + " is not finite");
            } else if (type == "CameraImageView") {
                if (!o.value("activeInHierarchy", true) && f.value("isPlaying", false))
                    broken.push_back(path + ": the camera runs while its picture is hidden");
            }
            for (const auto& pool : kPools) {
                if (type != pool[0] || !f.contains(pool[1])) continue;
                const size_t size = f[pool[1]].is_array() ? f[pool[1]].size() : 0;
                const std::string key = path + "." + pool[1];
                // The size is stored only for a new key. If the first dump shows 40 and a later
                // one 38, the 40 stays and each further dump with 38 is reported again.
                auto [it, first] = _poolSizes.emplace(key, size);
                if (!first && it->second != size)
                    broken.push_back(key + ": pool of " + std::to_string(it->second) +
                                     " now holds " + std::to_string(size));
            }
        }
    }
    return broken;
}

}  // namespace salon::soak
