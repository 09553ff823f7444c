// A fixed pool of sprite particles emitted from the object's position (through its emission
// shape), moving, falling, fading and growing or shrinking over their life; drawn among the
// sprites at `sortingOrder`. Scene fields document themselves in ParticleEmitter.cpp.
//
// The pool holds `maxParticles` particles, allocated once when the scene loads; emitting into a
// full pool drops the new particles, so emitting, moving and drawing never allocate. Hiding the
// object (or disabling the emitter) clears its particles; showing it again plays it when
// `playOnAwake` is set.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/WorldDrawable.h"

namespace salon {

struct RenderVertex;

// Where new particles start and which way they fly, in the emitter's own axes.
enum class ParticleShape : int32_t {
    Point = 0,   // at the origin, in any direction
    Circle = 1,  // anywhere within `radius`, away from the centre
    Box = 2,     // anywhere within `boxSize`, along the up axis
    Cone = 3,    // at the origin, up to `coneAngle` degrees either side of the up axis
};
SALON_ENUM(ParticleShape, Point, Circle, Box, Cone)

// World: live particles stay where they were emitted when the object moves. Local: they move,
// turn and scale with the object.
enum class ParticleSpace : int32_t { World = 0, Local = 1 };
SALON_ENUM(ParticleSpace, World, Local)

struct Particle {
    Vector3 position;  // world units; in Local space relative to the object
    Vector3 velocity;  // units per second, in the same space
    Color color;       // startColor when emitted
    float age = 0;     // seconds
    float lifetime = 1;
    float size = 1;      // start size
    float rotation = 0;  // degrees about the view axis
};

class ParticleEmitter : public Component, public WorldDrawable {
    SALON_COMPONENT(ParticleEmitter, Component)
public:
    ParticleEmitter() = default;
    ~ParticleEmitter() override;  // out of line: RenderVertex is complete only there

    // What game code sets while playing.
    float emissionRate = 10;  // particles per second
    Color startColor = Color::White();

    bool playing = false;  // kept in step by Play and Stop
    bool playOnAwake = true;
    int32_t maxParticles = 100;
    float lifetime = 1;    // seconds
    float startSpeed = 1;  // units per second
    float startSize = 0.2f;
    float startRotation = 0;  // degrees
    float rotationSpeed = 0;  // degrees per second
    float gravity = 0;        // units per second squared, towards world down
    ParticleShape shape = ParticleShape::Point;
    float radius = 0.5f;
    Vector2 boxSize{1, 1};
    float coneAngle = 25;
    Color colorOverLifeStart = Color::White();  // multiplies the colour at birth...
    Color colorOverLifeEnd = Color::White();    // ...blending to this at the end of life
    float sizeOverLifeStart = 1;                // multiplies the size likewise
    float sizeOverLifeEnd = 1;
    ParticleSpace simulationSpace = ParticleSpace::World;
    const Sprite* sprite = nullptr;  // none: plain squares of the particle colour
    int32_t sortingOrder = 0;

    void Play();
    // Stops emitting; particles alive fly on until their life ends.
    void Stop();
    bool IsPlaying() const;
    // Emits `count` particles at once (as far as the pool has room), playing or not.
    void Emit(int count);
    // Removes every live particle.
    void Clear();

    int Capacity() const { return static_cast<int>(_particles.size()); }
    int ParticleCount() const { return _count; }
    const Particle& ParticleAt(int i) const { return _particles[static_cast<size_t>(i)]; }
    // The particle's colour and size now (over-life multipliers applied), and its world position.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    Vector3 WorldPositionOf(const Particle& p) const;

    // Runtime-internal drawing.
    int32_t DrawSortingOrder() const override { return sortingOrder; }
    bool DrawVisible() const override { return _count > 0 && IsActiveAndEnabled(); }
    void Draw(RenderDevice& device, const CameraProjection& camera) override;

protected:
    bool Resolve(std::string* error) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void EmitOne();

    std::vector<Particle> _particles;  // live ones first: [0, _count)
    std::vector<RenderVertex> _vertices;
    std::vector<int> _indices;
    int _count = 0;
    float _pending = 0;  // fractional particles carried to the next frame
};

}  // namespace salon
