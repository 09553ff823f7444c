// The key-value preference store: text values by text key, in memory, optionally kept between
// runs by a storage (a JSON file on the desktop, the browser's storage for the web game) as one
// JSON object of strings that is rewritten on every change.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace salon {

// Where a store keeps its entries between runs: the JSON text of one object of strings.
class PreferenceStorage {
public:
    virtual ~PreferenceStorage() = default;
    // The stored text; false when nothing is stored yet.
    virtual bool Read(std::string* text) = 0;
    // False with a reason when the text cannot be kept.
    virtual bool Write(const std::string& text, std::string* why) = 0;
    // Where it keeps them, for log lines.
    virtual std::string Describe() const = 0;
};

class PreferenceStore {
public:
    // Memory only from now on; the entries are dropped.
    void UseMemory();
    // Reads `path` (a missing file is an empty store; an unreadable or malformed one is logged
    // and taken as empty) and writes every later change back to it.
    void UseFile(const std::string& path);
    // The same with any storage.
    void UseStorage(std::unique_ptr<PreferenceStorage> storage);
    const std::string& FilePath() const { return _path; }

    bool Has(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback) const;
    void Set(std::string_view key, std::string_view value);
    void Clear();
    size_t Size() const { return _entries.size(); }

private:
    void Save() const;
    std::map<std::string, std::string, std::less<>> _entries;
    std::unique_ptr<PreferenceStorage> _storage;
    std::string _path;  // of a file storage
};

}  // namespace salon
