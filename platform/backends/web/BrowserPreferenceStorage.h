// Preferences of the web game, kept in the browser's local storage for the page's origin (one
// entry, kKey, holding the store's JSON text), so they survive reloads. Where the browser
// refuses storage (private windows of some browsers, storage switched off) writes fail and are
// logged by the store; the game plays on with the entries in memory.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include "platform/backends/device/PreferenceStore.h"

namespace salon {

class BrowserPreferenceStorage : public PreferenceStorage {
public:
    static constexpr const char* kKey = "salon.preferences";

    bool Read(std::string* text) override;
    bool Write(const std::string& text, std::string* why) override;
    std::string Describe() const override { return "the browser's storage"; }
};

}  // namespace salon
