#include "publisher/ClientIdeSystem.h"

#include "platform/Host.h"
#include "platform/Log.h"
#include "platform/Trace.h"
#include "publisher/ClientIde.h"
#include "publisher/ClientIdeMessage.h"

namespace salon {

void ClientIdeSystem::Control(std::string_view name, ChannelCallback callback) {
    IS_HOST_CLIENT_CHANNEL(name, "", std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter,
                              ChannelCallback callback) {
    IS_HOST_CLIENT_CHANNEL(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter,
                              BoolCallback callback) {
    IS_HOST_CLIENT(name, parameter, std::move(callback));
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter, bool test,
                              BoolCallback callback) {
    std::string n = test ? "Test" + std::string(name) : std::string(name);
    IS_HOST_CLIENT(n, parameter, std::move(callback));
}

void ClientIdeSystem::ControlTest(std::string_view name, std::string_view parameter, bool test) {
    std::string n = test ? "Test" + std::string(name) : std::string(name);
    IS_HOST_CLIENT(n, parameter, nullptr);
}

void ClientIdeSystem::Control(std::string_view name, std::string_view parameter) {
    IS_HOST_CLIENT(name, parameter, nullptr);
}

void ClientIdeSystem::Control(std::string_view name) {
    IS_HOST_CLIENT(name, "", nullptr);
}

void ClientIdeSystem::IS_HOST_CLIENT(std::string_view name, std::string_view parameter,
                                     BoolCallback callback) {
    Log("<color=#005aff> ============== Cell: " + std::string(name) +
        " , parame: " + std::string(parameter) + " ============ </color>");
    const bool video = name == ClientIde::Video || name == ClientIde::TestVideo;
    ClientIdeMessage* r = ClientIdeMessage::Instance;
    if (video) {
        if (r && r->_videoPending) {
            // The host answers without saying which request it answers: a second request would
            // take the first one's answer (or void it with a "busy" refusal).
            Log("video request ignored: the one before is still waiting for its answer");
            return;
        }
        if (r) {
            r->Action = std::move(callback);
            r->_videoPending = static_cast<bool>(r->Action);
        } else {
            Log("no host receiver: the answer to " + std::string(name) + " will be dropped");
        }
    }
    if (!ClientCell(name, parameter) && video && r) {
        // The host never got the request, so no answer will come for it.
        r->Action = nullptr;
        r->_videoPending = false;
    }
}

void ClientIdeSystem::IS_HOST_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                             ChannelCallback callback) {
    Log("<color=#fbff00> ============== Cell: " + std::string(name) +
        " , parame: " + std::string(parameter) + " ============ </color>");
    ClientIdeMessage* r = ClientIdeMessage::Instance;
    bool waits = false;
    if (r) {
        waits = r->AddChannelRequest(std::move(callback));
    } else {
        Log("no host receiver: the answer to " + std::string(name) + " will be dropped");
    }
    // A request the host cannot take is answered at once with what is known, so that the screen
    // that asked goes on as it would with the host's answer.
    if (!ClientCell(name, parameter) && waits) r->AnswerLastRequestFromKnownChannel();
}

bool ClientIdeSystem::ClientCell(std::string_view name, std::string_view parameter) {
    // The runtime's host transport reaches the current host activity and releases it again, also
    // when the call fails. A placement never holds up play: a failed call is logged and traced
    // as an error, and the operation that made it goes on.
    try {
        host::Call(name, parameter);
        return true;
    } catch (const OperationFailure& failure) {
        ReportFailure("host call " + std::string(name), failure.what());
        return false;
    }
}

}  // namespace salon
