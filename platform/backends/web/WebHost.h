// The host activity of the browser build: the page's script. Every call goes to the page's
// `salonHost.call(method, argument)` (web/site/host.js documents that interface); the page
// answers with `salonGame.callMsg/callFail/callChannel(text)`, which queue the message here
// until the next frame delivers it on the main thread.
//
// A method the page's host does not have, or one that throws, fails the call as a missing
// method of the host activity does. Commands named in `missing` fail without reaching the page.
//
// Internal to platform/: game code never includes this header.
#pragma once

#include <string>
#include <vector>

#include "platform/backends/host/HostBackend.h"

namespace salon {

class WebHost : public HostBackend {
public:
    explicit WebHost(std::vector<std::string> missing = {});
    ~WebHost() override;

    bool Call(std::string_view method, std::string_view argument, std::string* error) override;
    void Poll(std::vector<HostMessage>* out) override;

    // A message from the page, for the next frame. Any time, any number.
    static void Queue(HostMessage message);

private:
    std::vector<std::string> _missing;
};

}  // namespace salon
