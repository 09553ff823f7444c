// The particle effect at the finger: two sparkle emitters that follow the finger while it is held
// in the work area, and the hair dryer's air stream, which replaces them while the dryer blows.
// The emitters are set in the scene (children of this node, so that they follow it and the air
// stream turns with it).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class ParticleEmitter;

class ParticleObj : public Component {
    SALON_COMPONENT(ParticleObj, Component)
public:
    // The hair dryer works at `pos`: in the work area the air stream runs and the node's up axis
    // turns from the head towards `pos`; below it every emitter stops.
    void PosParticle(Vector3 pos);

    static constexpr float kSparkleRate = 10;  // particles per second of each sparkle
    static constexpr float kAirRate = 30;      // particles per second of the air stream

protected:
    void Start() override;
    void Update() override;

private:
    void StopAll();

    ParticleEmitter* _particleS = nullptr;   // first sparkle
    ParticleEmitter* _particleSs = nullptr;  // second sparkle
    ParticleEmitter* _particle = nullptr;    // the dryer's air stream
    Vector3 _pos;                            // unused
    bool _activ = false;                     // the air stream runs
};

}  // namespace salon
