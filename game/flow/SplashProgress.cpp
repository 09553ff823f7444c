#include "game/flow/SplashProgress.h"

#include "platform/Time.h"
#include "platform/Transform.h"

namespace salon {

SALON_REFLECT(SplashProgress) {
    SALON_FIELD(_fill);
    SALON_FIELD(_seconds);
    SALON_FIELD(_length);
}

void SplashProgress::Start() {
    _start = time::RealTime();
    if (_fill) _baseX = _fill->LocalPosition().x;
    Update();
}

void SplashProgress::Update() {
    if (!_fill) return;
    float t = _seconds > 0 ? static_cast<float>((time::RealTime() - _start) / _seconds) : 1.0f;
    t = mathf::Clamp01(t);
    Vector3 s = _fill->LocalScale();
    _fill->SetLocalScale({t, s.y, s.z});
    // The pivot is centred: keep the left end still while the bar grows.
    Vector3 p = _fill->LocalPosition();
    _fill->SetLocalPosition({_baseX - _length * 0.5f * (1 - t), p.y, p.z});
}

}  // namespace salon
