/*
 * Eases a shelf icon and its shadow toward the targets picked by _index, and the icon's size
 * toward the one picked by _activ. ActivInstrument and DiactivInstrument set just the state and
 * draw order; Update does the moving, so a change shows as a glide over the following frames.
 */
#include "game/tools/Instrument.h"

#include "platform/Time.h"

namespace salon {

SALON_REFLECT(Instrument) {
    SALON_FIELD(_speed);
    SALON_FIELD(_instrument).Required();
    SALON_FIELD(_shadow).Required();
    SALON_FIELD(_posInstrument).MinLength(3, "rest, raised, low");
    SALON_FIELD(_scaleShadow).MinLength(3, "rest, raised, low");
    SALON_FIELD(_spriteRenderer).Required();
    SALON_FIELD(_index).Allows(0, 2);
    SALON_FIELD(_activ);
    SALON_FIELD(_restScale);
    SALON_METHOD(ActivInstrument);
    SALON_METHOD(DiactivInstrument);
}

bool Instrument::Resolve(std::string* /*error*/) {
    // Must be read before the first Update, which changes this same scale; read later, the rest
    // size could include some of the growth.
    _restScale = _instrument->LocalScale();
    return true;
}

void Instrument::ActivInstrument() {
    _spriteRenderer->sortingOrder = kOrderActive;
    _index = 1;
    _activ = true;
}

void Instrument::DiactivInstrument() {
    _spriteRenderer->sortingOrder = kOrderRest;
    _index = 0;
    _activ = false;
}

void Instrument::Update() {
    if (_activ) {
        // Bob: head for the low point once nearly up, back up once it has fallen far enough.
        float y = _instrument->LocalPosition().y;
        float raised = _posInstrument[1].y;
        // Easing only nears its target, hence the margins. With raised at 1.0, the target is the
        // low point above 0.96 and the raised one below 0.54; in between, the current direction
        // holds.
        if (y > raised - 0.04f)
            _index = 2;
        else if (y < raised - 0.46f)
            _index = 1;
    }
    float t = _speed * time::DeltaTime();
    Vector2 p = _posInstrument[_index];
    _instrument->SetLocalPosition(Vector3::Slerp(_instrument->LocalPosition(), {p.x, p.y, 0}, t));
    Vector2 s = _scaleShadow[_index];
    _shadow->SetLocalScale(Vector3::Slerp(_shadow->LocalScale(), {s.x, s.y, 0}, t));
    const Vector3 size = _activ ? _restScale * kActiveScale : _restScale;
    _instrument->SetLocalScale(Vector3::Slerp(_instrument->LocalScale(), size, t));
}

}  // namespace salon
