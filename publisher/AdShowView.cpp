/*
 * Fits the info view to the channel: Start asks for the channel information, and the callback sets
 * the buttons and mail text from it, while the click handlers pass straight on to AdShow.
 */
#include "publisher/AdShowView.h"

#include "game/localisation/LanguageManager.h"
#include "platform/GameObject.h"
#include "publisher/AdShow.h"
#include "publisher/ClientIde.h"
#include "publisher/ClientIdeSystem.h"

namespace salon {

SALON_REFLECT(AdShowView) {
    SALON_FIELD(iconCamera);
    SALON_FIELD(policyButton);
    SALON_FIELD(moreButton);
    SALON_FIELD(resButton);
    SALON_FIELD(emailText);
    SALON_METHOD(OnClickPolicyButton);
    SALON_METHOD(OnClickMoreButton);
}

void AdShowView::Start() {
    std::weak_ptr<int> alive = _alive;
    ClientIdeSystem::Control(
        ClientIde::ChannelInfo, ChannelCallback([this, alive](const ChannelObj& ch) {
            // The token dies with the view, so a failed lock means `this` dangles; test it before
            // touching any member.
            if (!alive.lock()) return;
            if (policyButton) policyButton->Owner().SetActive(ch.ysclBtn);
            if (moreButton) moreButton->Owner().SetActive(ch.moreGames);
            if (resButton) resButton->Owner().SetActive(ch.showLogout);
            if (emailText) {
                emailText->Owner().SetActive(ch.showMail);
                // The text is set even when the line is hidden, with its label in the language
                // current when the answer arrives.
                emailText->SetText(
                    (LanguageManager::mLanguage == Language::Chinese ? "客服邮箱:" : "Email:") +
                    ch.mail);
            }
        }));
}

void AdShowView::OnClickPolicyButton() {
    AdShow::AdYscl();
}
void AdShowView::OnClickMoreButton() {
    AdShow::AdMore();
}

}  // namespace salon
