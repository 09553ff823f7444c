/*
 * Switches emitters on and off through their emission rates while the node follows the finger.
 * Update starts the two sparkles only while _activ is false. PosParticle sets that flag and leaves
 * the air stream as the one emitter running, until StopAll clears it on release or when the dryer
 * is used outside the work area.
 */
#include "game/tools/ParticleObj.h"

#include "game/tools/ToolArea.h"
#include "platform/Input.h"
#include "platform/ParticleEmitter.h"
#include "platform/Transform.h"

namespace salon {

namespace {
// The point the dryer blows at: about the middle of the head.
constexpr Vector3 kHeadPoint{0, 1.5f, 0};
}  // namespace

SALON_REFLECT(ParticleObj) {
    SALON_FIELD(_particleS).Required();
    SALON_FIELD(_particleSs).Required();
    SALON_FIELD(_particle).Required();
    SALON_FIELD(_pos);
    SALON_FIELD(_activ);
}

void ParticleObj::Start() {
    _particleS->emissionRate = 0;
    _particle->emissionRate = 0;
}

void ParticleObj::StopAll() {
    _particleS->emissionRate = 0;
    _particle->emissionRate = 0;
    _particleSs->emissionRate = 0;
    _activ = false;
}

void ParticleObj::PosParticle(Vector3 pos) {
    if (!tool_area::Contains(input::PointerWorldPosition())) {
        StopAll();
        return;
    }
    _activ = true;
    _particle->emissionRate = kAirRate;
    _particleS->emissionRate = 0;
    _particleSs->emissionRate = 0;
    // The angle is taken from the up axis: for pos (1, 1.5, 0), d is (1, 0, 0), Atan2Deg(-1, 0)
    // gives -90 and the up axis turns to the right.
    Vector3 d = (pos - kHeadPoint).Normalized();
    Node().SetRotation(Quaternion::FromZ(mathf::Atan2Deg(-d.x, d.y)));
}

void ParticleObj::Update() {
    if (input::PointerHeld()) {
        Vector3 finger = input::PointerWorldPosition();
        if (tool_area::Contains(finger)) {
            // While the air stream runs, the rates set by PosParticle must stay; only the position
            // is updated.
            if (!_activ) {
                _particleS->emissionRate = kSparkleRate;
                _particleSs->emissionRate = kSparkleRate;
            }
            Node().SetPosition({finger.x, finger.y, 0});
        }
    }
    if (input::PointerReleased()) StopAll();
}

}  // namespace salon
