// The sprite-button dispatcher: subscribed to C_Button::OnClicked, it maps each of the 35 command
// names to its fixed calls on the game manager, the characters, the page scroller, the sounds
// and the ad placements. A name outside the table does nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Component.h"

namespace salon {

class CameraScroll;
class Mananger;
class PlayerController;
class SaundController;

class UIController : public Component {
    SALON_COMPONENT(UIController, Component)
public:
    // Subscribes the dispatcher to the press event; only this subscribes (re-enabling does not).
    void StartGame();
    void Button_OnClicked(std::string_view name);

    // The tool-choice sound number of a tool id 0..20 (it skips the shaver, and every colour is
    // 10); -1 for the shaver, which makes no sound, and for ids outside 0..20.
    static int32_t ChoiceSoundOf(int32_t toolId);

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Mananger* _mananger = nullptr;
    PlayerController* _player = nullptr;
    SaundController* _saund = nullptr;
    CameraScroll* _cameraScroll = nullptr;
};

}  // namespace salon
