/*
 * Moves one foam bubble through the phases held in its flags. ActivBuble starts the swelling,
 * Update advances whichever phase the flags select, and flying past the bounds or shrinking away
 * ends in ChangePos, which parks it. Update tests _activ first, so a bubble in flight ignores a
 * clear set on it.
 */
#include "game/tools/Buble.h"

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace salon {

SALON_REFLECT(Buble) {
    SALON_FIELD(_spriteRenderer).Required();
    SALON_FIELD(_sprites).MinLength(1, "the bubble's pictures");
    SALON_FIELD(_bublStop);
    SALON_FIELD(_visible);
    SALON_FIELD(_activ);
    SALON_FIELD(clear);
    SALON_METHOD(ActivBuble);
    SALON_METHOD(ChangePos);
}

void Buble::ActivBuble(int32_t /*layer*/) {
    _bublStop = true;
    _visible = true;
    _activ = false;
    clear = false;
    _spriteRenderer->sprite = _sprites[random::Range(0, static_cast<int32_t>(_sprites.size()))];
}

void Buble::SetHairdryer(Vector3 pos) {
    // A second press cannot turn a bubble that is already flying off.
    if (_activ || !_visible) return;
    // d points from the bubble to the dryer. With the dryer straight to the left, d is (-1, 0),
    // the angle is -90 degrees and the up axis turns to the right.
    Vector3 d = (pos - Node().Position()).Normalized();
    // Up axis along -d: the bubble flies straight away from the dryer.
    Node().SetRotation(Quaternion::FromZ(mathf::Atan2Deg(d.x, -d.y)));
    _activ = true;
}

void Buble::ChangePos() {
    _activ = true;
    _bublStop = false;
    _visible = false;
    Node().SetPosition({0, 20, 0});
    Node().SetLocalScale({kParkScale, kParkScale, 0});
    Owner().SetActive(false);
}

void Buble::Update() {
    const float dt = time::DeltaTime();
    if (_activ) {
        if (!_visible) return;  // parked
        Node().Translate({0, kFlySpeed * dt, 0});
        Vector3 p = Node().Position();
        if (p.y > kFlyBound || p.y < -kFlyBound || p.x > kFlyBound || p.x < -kFlyBound) ChangePos();
        return;
    }
    if (_bublStop) {
        if (clear) return;  // frozen: the shower reached it while it was still swelling
        Vector3 s = Node().LocalScale();
        if (s.x > kSwellDone) _bublStop = false;
        // The target lies above kSwellDone because easing only approaches it: aimed at 1.0, the
        // scale would not pass 1.0 and the swelling would not end.
        Vector2 next = Vector2::Lerp({s.x, s.y}, {kSwellTarget, kSwellTarget}, kSwellRate * dt);
        Node().SetLocalScale({next.x, next.y, 0});
        return;
    }
    if (clear) {
        _visible = false;
        Vector3 s = Node().LocalScale();
        if (s.x < kParkScale) ChangePos();
        Node().SetLocalScale({s.x - kShrinkRate * dt, s.y - kShrinkRate * dt, 0});
    }
}

}  // namespace salon
