// One icon of the tool shelf. The selected icon rises and keeps bobbing between its raised and
// low points; the others glide back to rest. The shadow scales with it.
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
    int32_t _index = 0;  // current target 0, 1 or 2
};

}  // namespace salon
