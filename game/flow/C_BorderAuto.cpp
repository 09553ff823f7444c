/*
 * Moves the object to a screen edge by turning an edge pixel into a world point through the camera
 * and replacing one coordinate of its position. Start places it first, then Update compares the
 * screen size with the recorded one and places it again on a change.
 */
#include "game/flow/C_BorderAuto.h"

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(C_BorderAuto) {
    SALON_FIELD(_camera);
    SALON_FIELD(me_position);
    SALON_FIELD(_placedWidth);
    SALON_FIELD(_placedHeight);
}

bool C_BorderAuto::Resolve(std::string* error) {
    // These anchors must match the cases in Place, which uses _camera without a null check.
    bool used = me_position == TextAnchor::MiddleLeft || me_position == TextAnchor::MiddleRight ||
                me_position == TextAnchor::LowerCenter;
    if (_camera || !used) return true;
    *error = "field \"_camera\": a camera is needed to find the screen edge";
    return false;
}

void C_BorderAuto::Start() {
    Place();
}

void C_BorderAuto::Update() {
    if (screen::Width() != _placedWidth || screen::Height() != _placedHeight) Place();
}

void C_BorderAuto::Place() {
    // Recorded before the switch, so an anchor that moves nothing does not call Place again on
    // every update.
    _placedWidth = screen::Width();
    _placedHeight = screen::Height();
    Transform& node = Node();
    Vector3 p = node.Position();
    switch (me_position) {
        case TextAnchor::MiddleLeft:
            p.x = _camera->ScreenToWorldPoint({0, 0, 0}).x;
            break;
        case TextAnchor::MiddleRight:
            p.x = _camera->ScreenToWorldPoint({static_cast<float>(screen::Width()), 0, 0}).x;
            break;
        case TextAnchor::LowerCenter:
            // The near clipping distance stands in for the pixel row of the bottom edge.
            p.y = _camera->ScreenToWorldPoint({0, _camera->nearClipPlane, 0}).y;
            break;
        default:
            return;
    }
    node.SetPosition(p);
}

}  // namespace salon
