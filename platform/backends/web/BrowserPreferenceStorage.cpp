#include "platform/backends/web/BrowserPreferenceStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace salon {

namespace {

// clang-format off
// The stored text (malloc'ed, freed by the caller), or null when there is none or storage is
// refused.
EM_JS(char*, salon_storage_read, (const char* key), {
    try {
        const text = globalThis.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        const size = lengthBytesUTF8(text) + 1;
        const p = _malloc(size);
        stringToUTF8(text, p, size);
        return p;
    } catch (e) {
        return 0;
    }
});

// 1 when kept; 0 when the browser refused (full, switched off).
EM_JS(int, salon_storage_write, (const char* key, const char* text), {
    try {
        globalThis.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

bool BrowserPreferenceStorage::Read(std::string* text) {
    char* stored = salon_storage_read(kKey);
    if (!stored) return false;
    *text = stored;
    std::free(stored);
    return true;
}

bool BrowserPreferenceStorage::Write(const std::string& text, std::string* why) {
    if (salon_storage_write(kKey, text.c_str())) return true;
    *why = "the browser refused to keep the preferences";
    return false;
}

}  // namespace salon
