// Every call into the host activity goes through here: a command name and one string argument.
// A video request leaves its result callback with the host receiver (ClientIdeMessage); a
// channel-information request leaves its channel callback there. All operations are static.
//
// A host call that fails never ends the game operation that made it: the failure is logged and
// traced as an error and the caller goes on. A failed channel request is answered at once from
// the last known channel information; a failed video request is dropped (no answer will come).
// While a video request waits for its answer, a new one is ignored, so that no request takes
// another's answer.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>

#include "publisher/ChannelObj.h"

namespace salon {

using BoolCallback = std::function<void(bool)>;
using ChannelCallback = std::function<void(const ChannelObj&)>;

class ClientIdeSystem {
public:
    static void Control(std::string_view name, ChannelCallback callback);
    static void Control(std::string_view name, std::string_view parameter,
                        ChannelCallback callback);
    static void Control(std::string_view name, std::string_view parameter, BoolCallback callback);
    static void Control(std::string_view name, std::string_view parameter, bool test,
                        BoolCallback callback);
    // The test flag forms take exactly a bool, so that a text or a callback never turns into one.
    template <class B>
    requires std::same_as<B, bool>
    static void Control(std::string_view name, std::string_view parameter, B test) {
        ControlTest(name, parameter, test);
    }
    static void Control(std::string_view name, std::string_view parameter);
    static void Control(std::string_view name);
    template <class B>
    requires std::same_as<B, bool>
    static void Control(std::string_view name, B test) { ControlTest(name, "", test); }

    static void IS_HOST_CLIENT(std::string_view name, std::string_view parameter,
                               BoolCallback callback);
    static void IS_HOST_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                       ChannelCallback callback);
    // The host call itself; false when the host could not take it (already logged and traced).
    static bool ClientCell(std::string_view name, std::string_view parameter);

private:
    static void ControlTest(std::string_view name, std::string_view parameter, bool test);
};

}  // namespace salon
