#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/backends/RenderDevice.h"
#include "platform/runtime/World.h"

namespace salon {

// Scene fields (all optional):
//   playOnAwake        play when the object is shown (default true)
//   playing            emitting now; written by Play and Stop
//   emissionRate       particles per second while playing (fractions carry over frames)
//   startColor         colour of new particles
//   maxParticles       size of the pool, fixed when the scene loads (default 100)
//   lifetime           seconds each particle lives
//   startSpeed         units per second, in the direction the shape gives
//   startSize          width in world units (the sprite's aspect gives the height)
//   startRotation      degrees; rotationSpeed: degrees per second
//   gravity            units per second squared towards world down
//   shape              Point, Circle (radius), Box (boxSize), Cone (coneAngle: degrees either
//                      side of the object's up axis)
//   colorOverLifeStart / colorOverLifeEnd   colour multiplier from birth to end of life
//   sizeOverLifeStart / sizeOverLifeEnd     size multiplier from birth to end of life
//   simulationSpace    World (default) or Local
//   sprite, sortingOrder   what is drawn and where among the sprites
SALON_REFLECT(ParticleEmitter) {
    SALON_FIELD(playOnAwake);
    SALON_FIELD(playing);
    SALON_FIELD(emissionRate);
    SALON_FIELD(startColor);
    SALON_FIELD(maxParticles);
    SALON_FIELD(lifetime);
    SALON_FIELD(startSpeed);
    SALON_FIELD(startSize);
    SALON_FIELD(startRotation);
    SALON_FIELD(rotationSpeed);
    SALON_FIELD(gravity);
    SALON_FIELD(shape);
    SALON_FIELD(radius);
    SALON_FIELD(boxSize);
    SALON_FIELD(coneAngle);
    SALON_FIELD(colorOverLifeStart);
    SALON_FIELD(colorOverLifeEnd);
    SALON_FIELD(sizeOverLifeStart);
    SALON_FIELD(sizeOverLifeEnd);
    SALON_FIELD(simulationSpace);
    SALON_FIELD(sprite);
    SALON_FIELD(sortingOrder);
}

namespace {
// Far more than any effect of the game needs; a pool this big is a typo.
constexpr int32_t kMaxPool = 10000;

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

ParticleEmitter::~ParticleEmitter() = default;

bool ParticleEmitter::Resolve(std::string* error) {
    if (maxParticles < 0 || maxParticles > kMaxPool) {
        *error = "maxParticles " + std::to_string(maxParticles) + " must be within 0.." +
                 std::to_string(kMaxPool);
        return false;
    }
    if (!(lifetime > 0) || !std::isfinite(lifetime)) {
        *error = "lifetime must be a number of seconds above 0";
        return false;
    }
    // Everything the emitter will ever need, once: the pool, its quads and their indices.
    const size_t n = static_cast<size_t>(maxParticles);
    _particles.assign(n, Particle{});
    _vertices.assign(n * 4, RenderVertex{});
    _indices.resize(n * 6);
    for (size_t i = 0; i < n; ++i) {
        const int b = static_cast<int>(i * 4);
        const int quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(quad, quad + 6, _indices.begin() + static_cast<std::ptrdiff_t>(i * 6));
    }
    _count = 0;
    return true;
}

void ParticleEmitter::Awake() {
    drawIndex = World::Get().NextDrawIndex();
}

void ParticleEmitter::OnEnable() {
    Clear();
    World::Get().drawables.push_back(this);
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDisable() {
    std::erase(World::Get().drawables, static_cast<WorldDrawable*>(this));
    Clear();
}

void ParticleEmitter::OnDestroy() {
    std::erase(World::Get().drawables, static_cast<WorldDrawable*>(this));
}

void ParticleEmitter::Play() {
    if (!playing) _pending = 0;
    playing = true;
}

void ParticleEmitter::Stop() {
    playing = false;
    _pending = 0;
}

bool ParticleEmitter::IsPlaying() const {
    return playing;
}

void ParticleEmitter::Clear() {
    _count = 0;
    _pending = 0;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count && _count < Capacity(); ++i) EmitOne();
}

void ParticleEmitter::EmitOne() {
    Vector3 offset;
    Vector3 dir{0, 1, 0};
    switch (shape) {
        case ParticleShape::Point: {
            float a = random::Range(0.0f, 360.0f) * kDeg2Rad;
            dir = {std::cos(a), std::sin(a), 0};
            break;
        }
        case ParticleShape::Circle: {
            float a = random::Range(0.0f, 360.0f) * kDeg2Rad;
            // sqrt spreads the particles evenly over the disc, not bunched at its centre.
            float r = radius * std::sqrt(random::Range(0.0f, 1.0f));
            dir = {std::cos(a), std::sin(a), 0};
            offset = dir * r;
            break;
        }
        case ParticleShape::Box:
            offset = {random::Range(-0.5f, 0.5f) * boxSize.x,
                      random::Range(-0.5f, 0.5f) * boxSize.y, 0};
            break;
        case ParticleShape::Cone: {
            float a = (90.0f + random::Range(-coneAngle, coneAngle)) * kDeg2Rad;
            dir = {std::cos(a), std::sin(a), 0};
            break;
        }
    }
    Particle& p = _particles[static_cast<size_t>(_count++)];
    if (simulationSpace == ParticleSpace::World) {
        const Transform& node = Node();
        p.position = node.TransformPoint(offset);
        p.velocity = node.Rotation().Rotate(dir) * startSpeed;
    } else {
        p.position = offset;
        p.velocity = dir * startSpeed;
    }
    p.color = startColor;
    p.age = 0;
    p.lifetime = lifetime;
    p.size = startSize;
    p.rotation = startRotation;
}

void ParticleEmitter::Update() {
    const float dt = time::DeltaTime();
    // Gravity pulls towards world down; a local simulation feels it in the object's axes.
    Vector3 fall{0, -gravity, 0};
    if (simulationSpace == ParticleSpace::Local) fall = Node().Rotation().Inverse().Rotate(fall);
    for (int i = 0; i < _count;) {
        Particle& p = _particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last live particle takes the dead one's slot.
            p = _particles[static_cast<size_t>(--_count)];
            continue;
        }
        p.velocity = p.velocity + fall * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += rotationSpeed * dt;
        ++i;
    }
    if (!playing) return;
    _pending += std::max(0.0f, emissionRate) * dt;
    const int due = static_cast<int>(_pending);
    _pending -= static_cast<float>(due);
    Emit(due);  // what does not fit in the pool is dropped
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
    const float t = p.age / p.lifetime;
    return Multiply(p.color, Color::Lerp(colorOverLifeStart, colorOverLifeEnd, t));
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    return p.size * mathf::Lerp(sizeOverLifeStart, sizeOverLifeEnd, p.age / p.lifetime);
}

Vector3 ParticleEmitter::WorldPositionOf(const Particle& p) const {
    return simulationSpace == ParticleSpace::World ? p.position : Node().TransformPoint(p.position);
}

void ParticleEmitter::Draw(RenderDevice& device, const CameraProjection& view) {
    const float aspect = sprite && sprite->Size().x > 0 ? sprite->Size().y / sprite->Size().x : 1;
    const bool local = simulationSpace == ParticleSpace::Local;
    const float baseAngle = local ? Node().Rotation().AngleZ() : 0;
    const Vector2 uv0 = sprite ? sprite->_uvMin : Vector2{0, 0};
    const Vector2 uv1 = sprite ? sprite->_uvMax : Vector2{1, 1};
    int quads = 0;
    for (int i = 0; i < _count; ++i) {
        const Particle& p = _particles[static_cast<size_t>(i)];
        const Vector3 c = WorldPositionOf(p);
        const float w = SizeOf(p) * 0.5f, h = w * aspect;
        const float extent = w + h;
        if (c.x + extent < view.min.x || c.x - extent > view.max.x || c.y + extent < view.min.y ||
            c.y - extent > view.max.y)
            continue;
        const float a = (p.rotation + baseAngle) * kDeg2Rad;
        const float cs = std::cos(a), sn = std::sin(a);
        const Vector3 ax{w * cs, w * sn, 0}, ay{-h * sn, h * cs, 0};
        const Color col = ColorOf(p);
        RenderVertex* v = &_vertices[static_cast<size_t>(quads * 4)];
        v[0] = {view.ToScreen(c - ax + ay), col, uv0};
        v[1] = {view.ToScreen(c + ax + ay), col, {uv1.x, uv0.y}};
        v[2] = {view.ToScreen(c + ax - ay), col, uv1};
        v[3] = {view.ToScreen(c - ax - ay), col, {uv0.x, uv1.y}};
        ++quads;
    }
    if (quads == 0) return;
    device.DrawTriangles(sprite ? World::Get().SpriteTexture(*sprite) : kNoTexture,
                         _vertices.data(), quads * 4, _indices.data(), quads * 6);
}

}  // namespace salon
