/*
 * Carries calls from the game to the page's script and messages from the page back to the game.
 * Calls run at once and report success or a reason; messages wait in one queue for the whole
 * program until Poll collects them.
 */
#include "platform/backends/web/WebHost.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

namespace salon {

namespace {

// Shared by all hosts because Queue is static: the page can add a message without knowing which
// host is running.
HostMessageQueue g_queue;

// 1: called; 0: the page's host lacks the method; -1: it threw. The reason goes to *why
// (allocated with malloc, freed by the caller).
// clang-format off
EM_JS(int, salon_page_host_call, (const char* method, const char* argument, char** why), {
    const name = UTF8ToString(method);
    const text = UTF8ToString(argument);
    const say = (message) => {
        const size = lengthBytesUTF8(message) + 1;
        const p = _malloc(size);
        stringToUTF8(message, p, size);
        HEAPU32[why >> 2] = p;
    };
    const host = globalThis.salonHost;
    if (!host || typeof host.call !== "function") {
        say("the page has no host (salonHost.call)");
        return 0;
    }
    try {
        // Only an explicit false means the method is missing; a host that returns nothing counts
        // as having handled the call.
        const known = host.call(name, text);
        if (known === false) {
            say("the host has no method " + name);
            return 0;
        }
        return 1;
    } catch (e) {
        say("the host method " + name + " failed: " + e);
        return -1;
    }
});
// clang-format on

}  // namespace

WebHost::WebHost(std::vector<std::string> missing) : _missing(std::move(missing)) {}

WebHost::~WebHost() {
    std::vector<HostMessage> dropped;
    g_queue.TakeAll(&dropped);  // answers meant for this run die with it
}

// True only when the page took the call, and then *error is left alone. The text behind why is
// allocated on the page's side only on failure, so it is copied and freed here.
bool WebHost::Call(std::string_view method, std::string_view argument, std::string* error) {
    const std::string name(method);
    if (std::find(_missing.begin(), _missing.end(), name) != _missing.end()) {
        *error = "the host has no method " + name;
        return false;
    }
    char* why = nullptr;
    const int result = salon_page_host_call(name.c_str(), std::string(argument).c_str(), &why);
    if (why) {
        *error = why;
        std::free(why);
    }
    return result == 1;
}

void WebHost::Poll(std::vector<HostMessage>* out) {
    g_queue.TakeAll(out);
}

void WebHost::Queue(HostMessage message) {
    g_queue.Push(std::move(message));
}

}  // namespace salon
