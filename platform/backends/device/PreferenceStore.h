// The key-value preference store: text values by text key, in memory, optionally kept in a JSON
// file (one object of strings) that is rewritten on every change.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace salon {

class PreferenceStore {
public:
    // Memory only from now on; the entries are dropped.
    void UseMemory();
    // Reads `path` (a missing file is an empty store; an unreadable or malformed one is logged
    // and taken as empty) and writes every later change back to it.
    void UseFile(const std::string& path);
    const std::string& FilePath() const { return _path; }

    bool Has(std::string_view key) const;
    std::string Get(std::string_view key, std::string_view fallback) const;
    void Set(std::string_view key, std::string_view value);
    void Clear();
    size_t Size() const { return _entries.size(); }

private:
    void Save() const;
    std::map<std::string, std::string, std::less<>> _entries;
    std::string _path;
};

}  // namespace salon
