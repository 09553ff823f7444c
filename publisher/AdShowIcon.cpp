/*
 * Applies one channel answer to the advert icons of the scene, by switching their whole objects on
 * or off.
 */
#include "publisher/AdShowIcon.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "publisher/ClientIde.h"
#include "publisher/ClientIdeSystem.h"

namespace salon {

SALON_REFLECT(AdShowIcon) {
    SALON_METHOD(ChengeShow);
}

void AdShowIcon::Start() {
    // The callback captures no icon and searches when the answer comes, so it keeps no pointer to
    // one destroyed meanwhile.
    ClientIdeSystem::Control(ClientIde::ChannelInfo, ChannelCallback([](const ChannelObj& ch) {
                                 // Only icons shown now are found: one hidden once stays hidden.
                                 for (AdShowIcon* icon : scenes::FindAll<AdShowIcon>(false))
                                     icon->ChengeShow(ch.showAdIcon);
                             }));
}

void AdShowIcon::ChengeShow(bool show) {
    Owner().SetActive(show);
}

}  // namespace salon
