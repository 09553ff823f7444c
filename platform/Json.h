// A small reader for JSON objects coming from outside (host messages) or from data files.
// Reading never throws: every failure is a false return with a one-line reason.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace salon {

// How deep JSON text may nest arrays and objects. The game's own files nest about 20 levels; the
// limit keeps hostile text from exhausting the stack in the recursive steps of the JSON library.
constexpr int kJsonNestingLimit = 128;

// Checks that `text` nests arrays and objects (outside strings) no deeper than `limit`; false with
// *why naming the byte offset otherwise. Text that is not JSON at all is left to the parser.
bool JsonNestingWithin(std::string_view text, int limit, std::string* why);

class JsonObject {
public:
    // An invalid object: Valid() is false and every read fails.
    JsonObject();
    ~JsonObject();
    // Copies share the parsed document, which is never changed after Parse.
    JsonObject(const JsonObject&);
    JsonObject& operator=(const JsonObject&);
    JsonObject(JsonObject&&) noexcept;
    JsonObject& operator=(JsonObject&&) noexcept;

    // Parses `text`, which must hold one JSON object. On failure the result is invalid and
    // *error (when error is not null) says why.
    static JsonObject Parse(std::string_view text, std::string* error);

    bool Valid() const;
    bool HasKey(std::string_view key) const;

    // Each reads the value of `key` into *out (which must not be null) and returns true; when the
    // key is missing or holds a value of another kind, returns false, leaves *out alone and sets
    // *error (when error is not null). *error is left alone on success.
    bool GetString(std::string_view key, std::string* out, std::string* error) const;
    bool GetBool(std::string_view key, bool* out, std::string* error) const;
    // A JSON number written without fraction or exponent, within 32 bits.
    bool GetInt(std::string_view key, int32_t* out, std::string* error) const;
    // Any JSON number within the range of a float.
    bool GetFloat(std::string_view key, float* out, std::string* error) const;

private:
    struct Document;
    explicit JsonObject(std::shared_ptr<const Document> document);

    std::shared_ptr<const Document> _document;
};

}  // namespace salon
