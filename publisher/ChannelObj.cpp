/*
 * Formats a channel record as one line of text, with enums by name and flags as words.
 */
#include "publisher/ChannelObj.h"

namespace salon {

std::string ChannelObj::ToString() const {
    auto name = [](auto e) {
        const char* n = EnumReflection<decltype(e)>::Info()->NameOf(static_cast<int32_t>(e));
        // A value without a name is printed as its number, as after a host answer whose
        // channelName is "42".
        return n ? std::string(n) : std::to_string(static_cast<int32_t>(e));
    };
    auto flag = [](bool b) { return b ? "true" : "false"; };
    return "ChannelObj{initChannel=" + name(initChannel) + ", platform=" + name(platform) +
           ", mail=" + mail + ", moreGames=" + flag(moreGames) + ", ysclBtn=" + flag(ysclBtn) +
           ", showMail=" + flag(showMail) + ", showAdIcon=" + flag(showAdIcon) +
           ", showLogout=" + flag(showLogout) + "}";
}

}  // namespace salon
