// The info view: privacy-policy and more-games buttons, a third button shown when the channel
// allows logout, and the service mail address; all shown or hidden from the channel information
// the view asks for when its object starts.
#pragma once

#include <memory>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Ui.h"

namespace salon {

class AdShowView : public Component {
    SALON_COMPONENT(AdShowView, Component)
public:
    Camera* iconCamera = nullptr;
    UiButton* policyButton = nullptr;
    UiButton* moreButton = nullptr;
    UiButton* resButton = nullptr;
    UiText* emailText = nullptr;

    void OnClickPolicyButton();
    void OnClickMoreButton();

protected:
    void Start() override;

private:
    // The answer may come after the view is gone (another scene); it then does nothing.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace salon
