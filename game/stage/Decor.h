// A decoration (beads, hat, glasses) the child drags from its shelf slot onto the character.
// Dropped near its target it is worn (child of `_point`); anywhere else it goes back to its slot.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace salon {

class InstrumentController;
class DecorController;
class SaundController;

class Decor : public Component {
    SALON_COMPONENT(Decor, Component)
public:
    // Back to the shelf slot with the shelf look.
    void ReloadedPos();

    int32_t layerSpriteActiv = 0;  // sorting order when worn
    int32_t layerSpriteOff = 0;    // sorting order on the shelf
    int32_t id = 0;                // index within its group
    int32_t idAll = 0;             // group: 0 beads, 1 hats, 2 glasses
    bool _activ = false;           // dragged: from the first drag frame until the release
    bool used = false;

    static constexpr int32_t kOrderDragged = 400;

protected:
    void PointerPress() override;
    void PointerDrag() override;
    void Update() override;

private:
    friend struct DecorAccess;

    InstrumentController* _instrument = nullptr;
    std::vector<Vector2> _pos;  // [0] local position in the slot, [1] on the attach point
    SpriteRenderer* _spriteRenderer = nullptr;
    std::vector<const Sprite*> _sprite;  // [0] shelf look, [1] dragged and worn look
    Vector2 _chakPoint;                  // drop target in the slot's local coordinates
    DecorController* _decorController = nullptr;
    GameObject* _point = nullptr;       // attach point on the character
    GameObject* _startPoint = nullptr;  // shelf slot
    SaundController* _saund = nullptr;
    Vector2 _posMover;
};

}  // namespace salon
