// Channel information handed to the callers that asked for it: a plain record.
#pragma once

#include <string>

#include "publisher/Channel.h"
#include "publisher/Platform.h"

namespace salon {

class ChannelObj {
public:
    ChannelObj(Channel initChannel, Platform platform, std::string mail, bool moreGames,
               bool ysclBtn, bool showMail, bool showAdIcon, bool showLogout)
        : initChannel(initChannel),
          mail(std::move(mail)),
          moreGames(moreGames),
          ysclBtn(ysclBtn),
          showMail(showMail),
          showAdIcon(showAdIcon),
          showLogout(showLogout),
          platform(platform) {}

    Channel initChannel;
    std::string mail;
    bool moreGames;
    bool ysclBtn;
    bool showMail;
    bool showAdIcon;
    bool showLogout;
    Platform platform;

    // One line for the log.
    std::string ToString() const;
};

}  // namespace salon
