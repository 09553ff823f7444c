// The seven pages of the play screen (0..3 hair pages, 4..6 decoration pages). Keeps the current
// page, glides the background and table layers to the page's position every frame, shows and
// hides the two hint arrows, and turns a horizontal swipe in the bottom band (world y < -2) into
// a page change while a character is in play. Switches the hair colliders on for the hair pages
// and the decoration colliders on for the decoration pages.
#pragma once

#include <string_view>
#include <vector>

#include "platform/Component.h"

namespace salon {

class BoxCollider2D;
class Camera;
class Mananger;
class TipMover;
class Transform;

class CameraScroll : public Component {
    SALON_COMPONENT(CameraScroll, Component)
public:
    static constexpr int32_t kPages = 7;

    // Page 0 at once, hair colliders on, decoration colliders off.
    void StartGame();
    // Page 0 at once, without gliding; hides the left arrow.
    void StartScroll();
    // Page 0 for a new game: StartScroll, the hair colliders on and the decoration ones off, and
    // the right arrow shown (the last page of the game before may have hidden it).
    void StartPlay();
    // One page back ("ScrollLeft") or forward ("ScrollRight"); any other name does nothing.
    void TipDown(std::string_view name);

    int32_t index = 0;

protected:
    void Update() override;

private:
    // Moves one page and tells the game manager; ignored when it would leave 0..6.
    void Step(int32_t delta);
    void ApplyColliderGroups();

    float _speed = 1;
    Camera* _camera = nullptr;  // kept for the scene; the pointer goes through the main camera
    Transform* _fon = nullptr;
    Transform* _table = nullptr;
    std::vector<Vector2> _fonPoint;
    std::vector<Vector2> _tablePoint;
    Mananger* _mananger = nullptr;
    std::vector<BoxCollider2D*> _hair;
    std::vector<BoxCollider2D*> _decor;
    std::vector<TipMover*> _tip;
    bool _tipDown = false;
    float _xP = 0;
    float _xPos = 0;  // world x of a pending press in the band; 0: none
};

}  // namespace salon
