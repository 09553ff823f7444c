// The receiver of the host's answers, on the object named "ClientIdeObject". One receiver lives
// for the whole run: the first one registers itself and is kept across scene loads; a later copy
// in a newly loaded scene removes itself. It keeps the last channel information and one pending
// callback per kind of request (a new request replaces it, a delivered answer empties it).
#pragma once

#include <string>

#include "platform/Component.h"
#include "publisher/ClientIdeSystem.h"

namespace salon {

class ClientIdeMessage : public Component {
    SALON_COMPONENT(ClientIdeMessage, Component)
public:
    static ClientIdeMessage* Instance;

    BoolCallback Action;
    ChannelCallback ActionCh;
    Channel initChannel = Channel::Null;
    std::string mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;
    bool showLogout = false;
    Platform platform = Platform::Null;

    // Messages from the host.
    void callMsg(std::string info);
    void callFail(std::string info);
    void callChannel(std::string info);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Mirrors of the pending slots for the state dump.
    bool _videoPending = false;
    bool _channelPending = false;
    friend class ClientIdeSystem;
};

}  // namespace salon
