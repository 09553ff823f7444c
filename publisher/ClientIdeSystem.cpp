#include "publisher/ClientIdeSystem.h"

#include "platform/Host.h"
#include "platform/Log.h"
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
    if (name == ClientIde::Video || name == ClientIde::TestVideo) {
        if (ClientIdeMessage* r = ClientIdeMessage::Instance) {
            r->Action = std::move(callback);
            r->_videoPending = static_cast<bool>(r->Action);
        } else {
            Log("no host receiver: the answer to " + std::string(name) + " will be dropped");
        }
    }
    ClientCell(name, parameter);
}

void ClientIdeSystem::IS_HOST_CLIENT_CHANNEL(std::string_view name, std::string_view parameter,
                                             ChannelCallback callback) {
    Log("<color=#fbff00> ============== Cell: " + std::string(name) +
        " , parame: " + std::string(parameter) + " ============ </color>");
    if (ClientIdeMessage* r = ClientIdeMessage::Instance) {
        r->ActionCh = std::move(callback);
        r->_channelPending = static_cast<bool>(r->ActionCh);
    } else {
        Log("no host receiver: the answer to " + std::string(name) + " will be dropped");
    }
    ClientCell(name, parameter);
}

void ClientIdeSystem::ClientCell(std::string_view name, std::string_view parameter) {
    // The runtime's host transport reaches the current host activity and releases it again, also
    // when the call fails; a failure travels on to the operation that made the request.
    host::Call(name, parameter);
}

}  // namespace salon
