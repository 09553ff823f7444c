// The game commands as public operations for the scene's UI buttons. Beside what the sprite
// dispatcher does, it calls more ad placements, leaves the game scene on Quit, and lets
// characters 2..5 start only after the host reports a rewarded video watched to the end.
#pragma once

#include <cstdint>
#include <memory>

#include "game/tools/BarberProps.h"
#include "platform/Component.h"

namespace salon {

class CameraScroll;
class Mananger;
class PlayerController;
class SaundController;

class UIPanel : public Component {
    SALON_COMPONENT(UIPanel, Component)
public:
    void Play();
    void Home();
    void Quit();
    void Photo();
    void TipLeft();
    void TipRight();
    // Character choice; 2..5 ask for a rewarded video first. Other numbers do nothing.
    void Player(int32_t num);
    void SelectBarberProps(BarberProps barber);
    void btCamera();

    // The alerts of the rewarded-video answer, Chinese first.
    static constexpr const char* kVideoNotWatchedCh = "观看完整视频才能使用该角色!";
    static constexpr const char* kVideoNotWatchedEn =
        "This character can only be used after watching the full video";
    static constexpr const char* kVideoWatchedCh = "恭喜成功试用该角色!";
    static constexpr const char* kVideoWatchedEn =
        "Congratulations on successfully trying this role";

private:
    // The host's answer to the video request for character `num`.
    // The answer to the video asked for character `num` while the manager was in `situation`.
    void VideoResult(int32_t num, bool watched, uint32_t situation);

    Mananger* _mananger = nullptr;
    PlayerController* _player = nullptr;
    SaundController* _saund = nullptr;
    CameraScroll* _cameraScroll = nullptr;

    // Lives exactly as long as this panel: a video answer that arrives after the panel is gone
    // (the scene was left) finds it expired and is dropped.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};

}  // namespace salon
