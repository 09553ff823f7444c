/*
 * Keeps string preferences in memory and, when a storage is set, mirrors them there as one JSON
 * object. Choosing a storage empties the store and loads what that storage holds; lookups are then
 * answered from memory, while each Set or Clear writes the whole set out again.
 */
#include "platform/backends/device/PreferenceStore.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"

namespace salon {

namespace {

class FileStorage : public PreferenceStorage {
public:
    explicit FileStorage(std::string path) : _path(std::move(path)) {}

    bool Read(std::string* text) override {
        return files::ReadAll(_path, text);  // false: nothing stored yet
    }

    bool Write(const std::string& text, std::string* why) override {
        std::error_code ec;
        std::filesystem::path p(_path);
        // An error here is not reported by itself; if the folder is missing, opening the file
        // below fails and gives the reason.
        if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
        // Written beside the file and renamed over it, so that a crash never leaves half a file.
        std::string tmp = _path + ".tmp";
        {
            // The inner block closes the file before it is renamed.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) {
                *why = "cannot write " + tmp;
                return false;
            }
        }
        std::filesystem::rename(tmp, p, ec);
        if (ec) {
            *why = "cannot replace " + _path + ": " + ec.message();
            return false;
        }
        return true;
    }

    std::string Describe() const override { return _path; }

private:
    std::string _path;
};

}  // namespace

void PreferenceStore::UseMemory() {
    _storage.reset();
    _path.clear();
    _entries.clear();
}

void PreferenceStore::UseFile(const std::string& path) {
    UseStorage(std::make_unique<FileStorage>(path));
    // Set last, because UseStorage goes through UseMemory, which clears the path.
    _path = path;
}

void PreferenceStore::UseStorage(std::unique_ptr<PreferenceStorage> storage) {
    UseMemory();
    _storage = std::move(storage);
    std::string text;
    if (!_storage || !_storage->Read(&text)) return;
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so one test covers both cases.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log("preferences: " + _storage->Describe() + " is not a JSON object; starting empty");
        return;
    }
    for (auto& [key, value] : j.items())
        if (value.is_string()) _entries[key] = value.get<std::string>();
}

bool PreferenceStore::Has(std::string_view key) const {
    return _entries.find(key) != _entries.end();
}

std::string PreferenceStore::Get(std::string_view key, std::string_view fallback) const {
    auto it = _entries.find(key);
    return it != _entries.end() ? it->second : std::string(fallback);
}

void PreferenceStore::Set(std::string_view key, std::string_view value) {
    auto it = _entries.find(key);
    if (it == _entries.end())
        _entries.emplace(std::string(key), std::string(value));
    else
        it->second = value;
    Save();
}

// The storage is not removed but left holding an empty object.
void PreferenceStore::Clear() {
    _entries.clear();
    Save();
}

void PreferenceStore::Save() const {
    if (!_storage) return;
    nlohmann::json j = nlohmann::json::object();
    for (auto& [key, value] : _entries) j[key] = value;
    std::string why;
    // A failed write is only logged; the entries in memory stay as they are, and the next change
    // tries again with the full set.
    if (!_storage->Write(j.dump(2) + "\n", &why)) Log("preferences: " + why);
}

}  // namespace salon
