// One icon of the tool shelf. The selected icon rises and keeps bobbing between its raised and
// low points; the others glide back to rest. The shadow scales with it. The selected icon's
// picture also grows to kActiveScale times its scene size, so the chosen tool stands out on the
// shelf even at the low point of its bob.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace salon {

class Instrument : public Component {
    SALON_COMPONENT(Instrument, Component)
public:
    void ActivInstrument();
    void DiactivInstrument();

    bool _activ = false;  // the icon is the selected tool

    static constexpr int32_t kOrderActive = 400;
    static constexpr int32_t kOrderRest = 10;
    static constexpr float kActiveScale = 1.25f;

protected:
    bool Resolve(std::string* error) override;
    void Update() override;

private:
    friend struct InstrumentAccess;

    float _speed = 5;                     // interpolation rate per second
    Transform* _instrument = nullptr;     // icon sprite node, its local position moves
    Transform* _shadow = nullptr;         // shadow node, its local scale changes
    std::vector<Vector2> _posInstrument;  // [0] rest, [1] raised, [2] low point of the bob
    std::vector<Vector2> _scaleShadow;    // shadow scales of the same three states
    SpriteRenderer* _spriteRenderer = nullptr;
    int32_t _index = 0;           // current target 0, 1 or 2
    Vector3 _restScale{1, 1, 1};  // the icon picture's scale in the scene, taken at load
};

}  // namespace salon
