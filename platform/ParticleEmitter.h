// A fixed pool of sprite particles emitted from the object's position (through its emission
// shape), moving, falling, fading and growing or shrinking over their life; drawn among the
// sprites at `sortingOrder`. Scene fields document themselves in ParticleEmitter.cpp.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {

class ParticleEmitter : public Component {
    SALON_COMPONENT(ParticleEmitter, Component)
public:
    // What game code sets while playing.
    float emissionRate = 10;  // particles per second
    Color startColor = Color::White();

    void Play();
    // Stops emitting; particles alive fly on until their life ends.
    void Stop();
    bool IsPlaying() const;
};

}  // namespace salon
