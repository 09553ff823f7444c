/*
 * Turns text into a read-only JSON object and reads typed values out of it by key, reporting
 * failures as false plus a message. Parse checks the nesting depth, runs the library's parser and
 * then insists on an object at the root. The getters share one path: Find looks up the key, a kind
 * check accepts or refuses the value, and *out is written only once the value is known to fit.
 */
#include "platform/Json.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace salon {

// Parse hands out a document only after checking its root, so the getters can call find on it
// without testing the kind again.
struct JsonObject::Document {
    nlohmann::json root;  // always an object
};

namespace {

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

std::string Quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text += '"';
    text += key;
    text += '"';
    return text;
}

// The JSON kind of a value, for messages.
const char* KindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        // Binary and discarded values end here; parsing JSON text yields neither.
        default:
            return "not a JSON value";
    }
}

}  // namespace

// A single pass with a counter instead of recursion, so the check itself needs constant stack.
// With limit 2, "[[1]]" passes, while "[[[" fails at byte 2.
bool JsonNestingWithin(std::string_view text, int limit, std::string* why) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the byte after a backslash keeps an escaped quote from ending the string.
            // If the backslash is the last byte, i passes the end and the loop stops.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                SetError(why, "arrays and objects nest deeper than " + std::to_string(limit) +
                                  " levels (at byte " + std::to_string(i) + ")");
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth stays at 0 on surplus closing brackets, so they cannot make room for
            // deeper nesting later. Whether the bracket kinds match is left to the parser.
            --depth;
        }
    }
    return true;
}

JsonObject::JsonObject() = default;
JsonObject::~JsonObject() = default;
JsonObject::JsonObject(const JsonObject&) = default;
JsonObject& JsonObject::operator=(const JsonObject&) = default;
// The moved-from object is left without a document, so it becomes invalid and its reads fail.
JsonObject::JsonObject(JsonObject&&) noexcept = default;
JsonObject& JsonObject::operator=(JsonObject&&) noexcept = default;
JsonObject::JsonObject(std::shared_ptr<const Document> document) : _document(std::move(document)) {}

JsonObject JsonObject::Parse(std::string_view text, std::string* error) {
    auto document = std::make_shared<Document>();
    std::string deep;
    if (!JsonNestingWithin(text, kJsonNestingLimit, &deep)) {
        SetError(error, "not JSON the game reads: " + deep);
        return JsonObject();
    }
    // The library throws on malformed text, empty text included; catching its base exception turns
    // that into a message and an invalid object.
    try {
        document->root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        SetError(error, std::string("not JSON: ") + e.what());
        return JsonObject();
    }
    // Text such as [1] is valid JSON but has no keys; it is refused with "not a JSON object but an
    // array".
    if (!document->root.is_object()) {
        SetError(error, std::string("not a JSON object but ") + KindName(document->root));
        return JsonObject();
    }
    return JsonObject(std::move(document));
}

bool JsonObject::Valid() const {
    return _document != nullptr;
}

// A key holding null counts as present; an invalid object has no keys.
bool JsonObject::HasKey(std::string_view key) const {
    return _document && _document->root.find(key) != _document->root.end();
}

namespace {

// The value of `key` in `root`, or null with *error set.
const nlohmann::json* Find(const nlohmann::json* root, std::string_view key, std::string* error) {
    if (!root) {
        SetError(error, "no JSON object to read " + Quoted(key) + " from");
        return nullptr;
    }
    const auto it = root->find(key);
    if (it == root->end()) {
        SetError(error, "missing key " + Quoted(key));
        return nullptr;
    }
    // Points into the shared document, so it is good only while a JsonObject still holds that
    // document.
    return &*it;
}

// The result is false in every case, so a getter can report and return in one statement.
bool WrongKind(std::string_view key, const nlohmann::json& value, const char* wanted,
               std::string* error) {
    SetError(error, "key " + Quoted(key) + " holds " + KindName(value) + ", not " + wanted);
    return false;
}

}  // namespace

bool JsonObject::GetString(std::string_view key, std::string* out, std::string* error) const {
    const nlohmann::json* value = Find(_document ? &_document->root : nullptr, key, error);
    if (!value) return false;
    // This check must come first, because get_ref throws on a value of another kind.
    if (!value->is_string()) return WrongKind(key, *value, "a string", error);
    *out = value->get_ref<const std::string&>();
    return true;
}

bool JsonObject::GetBool(std::string_view key, bool* out, std::string* error) const {
    const nlohmann::json* value = Find(_document ? &_document->root : nullptr, key, error);
    if (!value) return false;
    // Nothing is converted: 1 and "true" are both refused.
    if (!value->is_boolean()) return WrongKind(key, *value, "a boolean", error);
    *out = value->get<bool>();
    return true;
}

bool JsonObject::GetInt(std::string_view key, int32_t* out, std::string* error) const {
    const nlohmann::json* value = Find(_document ? &_document->root : nullptr, key, error);
    if (!value) return false;
    // is_number_integer is also true for unsigned values, so this test must come first. Otherwise
    // 18446744073709551615 would convert to -1 and pass the signed range check.
    if (value->is_number_unsigned()) {
        const auto number = value->get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<int32_t>::max())) {
            *out = static_cast<int32_t>(number);
            return true;
        }
    } else if (value->is_number_integer()) {
        const auto number = value->get<std::int64_t>();
        if (number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            *out = static_cast<int32_t>(number);
            return true;
        }
    } else if (value->is_number_float()) {
        // The library stores numbers with a fraction or exponent as floats, so 3.0 and 1e3 are
        // refused although whole. Integers too large for 64 bits are stored that way too and get
        // this message.
        SetError(error, "key " + Quoted(key) + " holds " + value->dump() + ", not an integer");
        return false;
    } else {
        return WrongKind(key, *value, "an integer", error);
    }
    // Only integers that failed their range check get here, such as 2147483648.
    SetError(error, "key " + Quoted(key) + " holds " + value->dump() + ", outside 32 bits");
    return false;
}

bool JsonObject::GetFloat(std::string_view key, float* out, std::string* error) const {
    const nlohmann::json* value = Find(_document ? &_document->root : nullptr, key, error);
    if (!value) return false;
    if (!value->is_number()) return WrongKind(key, *value, "a number", error);
    const double number = value->get<double>();
    // Checked as a double, because narrowing an out-of-range value to float is undefined. 1e39 is
    // refused; 1e-60 passes and becomes 0. The negated form would refuse a NaN as well.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        SetError(error, "key " + Quoted(key) + " holds " + value->dump() + ", outside float range");
        return false;
    }
    *out = static_cast<float>(number);
    return true;
}

}  // namespace salon
