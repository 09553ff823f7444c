/*
 * Receives the host's answers and passes them to whoever is waiting. ClientIdeSystem leaves
 * callbacks here before it calls the host; callMsg or callFail then ends the one video request
 * with true or false, while callChannel stores the new channel fields and hands them to the
 * waiting channel requests. Callbacks are taken out of their slots before they run, so that one of
 * them can make a new request.
 */
#include "publisher/ClientIdeMessage.h"

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Trace.h"
#include "publisher/ClientIde.h"

namespace salon {

ClientIdeMessage* ClientIdeMessage::Instance = nullptr;

namespace {
void ResetStatics() {
    ClientIdeMessage::Instance = nullptr;
}
}  // namespace

SALON_REFLECT(ClientIdeMessage) {
    SALON_STATIC(Instance);
    SALON_FIELD(initChannel);
    SALON_FIELD(mail);
    SALON_FIELD(moreGames);
    SALON_FIELD(ysclBtn);
    SALON_FIELD(showMail);
    SALON_FIELD(showAdIcon);
    SALON_FIELD(showLogout);
    SALON_FIELD(platform);
    SALON_FIELD(_videoPending);
    SALON_FIELD(_channelPending);
    SALON_METHOD(callMsg);
    SALON_METHOD(callFail);
    SALON_METHOD(callChannel);
    t.ResetStatics(&ResetStatics);
}

void ClientIdeMessage::Awake() {
    // A second receiver leaves before it touches the shared state or sends Ready, so the first one
    // keeps its callbacks and channel fields.
    if (Instance && Instance != this) {
        Log("销毁自身");
        scenes::Destroy(Owner());
        return;
    }
    Log("赋值自身instance");
    Instance = this;
    scenes::KeepAcrossLoads(Owner());
    initChannel = Channel::Null;
    showLogout = moreGames = ysclBtn = showMail = showAdIcon = false;
    platform = Platform::Null;
    mail.clear();
    // Sent last, so that an answer arriving during the call is not wiped by the resets above.
    ClientIdeSystem::Control(ClientIde::Ready);
}

void ClientIdeMessage::OnDestroy() {
    // A duplicate being destroyed must not unregister the receiver that stays.
    if (Instance == this) Instance = nullptr;
}

void ClientIdeMessage::callMsg(std::string info) {
    Log("接收成功");
    // An empty text is not taken as success: the callback stays in its slot and the request stays
    // pending.
    if (!info.empty() && Action) {
        BoolCallback cb = std::move(Action);
        // A moved-from std::function has unspecified content, so the slot is emptied by hand. The
        // flag goes down before the call, since a new video request is ignored while it is set.
        Action = nullptr;
        _videoPending = false;
        cb(true);
    }
}

void ClientIdeMessage::callFail(std::string info) {
    Log("err：" + info);
    if (Action) {
        BoolCallback cb = std::move(Action);
        Action = nullptr;
        _videoPending = false;
        cb(false);
    }
}

void ClientIdeMessage::callChannel(std::string info) {
    if (info.empty()) {
        Log("使用默认参数");
    } else {
        Log(" callChannel 接收成功:" + info);
        std::string error;
        JsonObject json = JsonObject::Parse(info, &error);
        // A text that is not a JSON object, a value of the wrong kind or an unknown name ends the
        // handling at that key: what was read so far stays, the pending callback stays pending.
        auto fail = [&](const std::string& why) { throw OperationFailure("callChannel: " + why); };
        if (!json.Valid()) fail(error.empty() ? "not a JSON object" : error);
        auto readEnum = [&](const char* key, const EnumInfo& names, int32_t fallback) {
            // A missing key does not keep the old value: the enum falls back to Null, as the flags
            // do to false and the mail to empty.
            if (!json.HasKey(key)) return fallback;
            std::string text;
            if (!json.GetString(key, &text, &error)) fail(error);
            int32_t value = 0;
            if (names.Parse(text, &value)) return value;
            // A decimal number is taken as the value.
            size_t used = 0;
            try {
                value = std::stoi(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // The whole text has to be the number: "7" gives 7, while "7a" stops after one
            // character of two and fails, as does a number too large for int.
            if (used == 0 || used != text.size()) fail(std::string(key) + ": no such name " + text);
            return value;
        };
        auto readBool = [&](const char* key) {
            bool b = false;
            if (json.HasKey(key) && !json.GetBool(key, &b, &error)) fail(error);
            return b;
        };
        initChannel = static_cast<Channel>(readEnum("channelName", *EnumReflection<Channel>::Info(),
                                                    static_cast<int32_t>(Channel::Null)));
        std::string m;
        if (json.HasKey("mail") && !json.GetString("mail", &m, &error)) fail(error);
        mail = m;
        moreGames = readBool("moreGames");
        ysclBtn = readBool("ysclBtn");
        showMail = readBool("showMail");
        showAdIcon = readBool("showAdIcon");
        showLogout = readBool("showLogout");
        platform = static_cast<Platform>(readEnum("platform", *EnumReflection<Platform>::Info(),
                                                  static_cast<int32_t>(Platform::Null)));
    }
    // Taken out first: a callback may ask again, and that request waits for the next answer.
    std::vector<ChannelCallback> waiting;
    waiting.swap(ActionCh);
    Deliver(std::move(waiting));
}

bool ClientIdeMessage::AddChannelRequest(ChannelCallback callback) {
    // False tells the caller that nothing was queued; answering the last request would then serve
    // somebody else's.
    if (!callback) return false;
    ActionCh.push_back(std::move(callback));
    _channelPending = true;
    return true;
}

void ClientIdeMessage::AnswerLastRequestFromKnownChannel() {
    if (ActionCh.empty()) return;
    std::vector<ChannelCallback> last;
    // The request the host could not take is the newest, so it sits at the back; the earlier ones
    // go on waiting for the host.
    last.push_back(std::move(ActionCh.back()));
    ActionCh.pop_back();
    Log("channel information from the host not available: using the last known values");
    Deliver(std::move(last));
}

void ClientIdeMessage::Deliver(std::vector<ChannelCallback> callbacks) {
    _channelPending = !ActionCh.empty();
    if (callbacks.empty()) return;
    ChannelObj obj(initChannel, platform, mail, moreGames, ysclBtn, showMail, showAdIcon,
                   showLogout);
    Log(obj.ToString());
    for (ChannelCallback& cb : callbacks) {
        try {
            cb(obj);
        } catch (const OperationFailure& failure) {
            ReportFailure("host message callChannel", failure.what());
        }
    }
    // Set again because a callback may have queued a new request.
    _channelPending = !ActionCh.empty();
}

}  // namespace salon
