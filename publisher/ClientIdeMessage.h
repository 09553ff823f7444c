// The receiver of the host's answers, on the object named "ClientIdeObject". One receiver lives
// for the whole run: the first one registers itself and is kept across scene loads; a later copy
// in a newly loaded scene removes itself. It keeps the last channel information, the one pending
// video callback and every pending channel callback: the host's answers name no request, and
// channel information is the same for everyone who asked, so one channel answer goes to every
// request still waiting, in the order they were made.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "publisher/ClientIdeSystem.h"

namespace salon {

class ClientIdeMessage : public Component {
    SALON_COMPONENT(ClientIdeMessage, Component)
public:
    static ClientIdeMessage* Instance;

    BoolCallback Action;
    std::vector<ChannelCallback> ActionCh;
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

    // Used by ClientIdeSystem: a channel request waits for the next answer (false: an empty
    // callback, nothing waits); one the host could not take is answered at once from the
    // channel fields as they are.
    bool AddChannelRequest(ChannelCallback callback);
    void AnswerLastRequestFromKnownChannel();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Hands the current channel fields to `callbacks`, in order; one that fails does not keep
    // the others from their answer.
    void Deliver(std::vector<ChannelCallback> callbacks);

    // Mirrors of the pending slots for the state dump.
    bool _videoPending = false;
    bool _channelPending = false;
    friend class ClientIdeSystem;
};

}  // namespace salon
