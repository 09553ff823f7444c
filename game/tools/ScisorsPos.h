// The scissors: while the finger is held in the work area, its last points form an edge trigger
// that cuts every strand it overlaps, a trail draws the cut line behind the finger and cut-hair
// particles in the strand's colour fly from the cutting point. Sits on the scissors' tool object
// (at the world origin), which the tool controller switches on with the press. References are set
// in the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace salon {

class EdgeCollider2D;
class GameObject;
class InstrumentController;
class ParticleEmitter;
class SaundController;
class TrailRenderer;
class Transform;

class ScisorsPos : public Component {
    SALON_COMPONENT(ScisorsPos, Component)
public:
    // Puts the cut line over the hair and the tools (sorting order 300); called once by the scene
    // start.
    void f_Init();

    static constexpr size_t kMaxPoints = 10;
    // Every point of a stroke is also kept in pointsListLine, up to this many.
    static constexpr size_t kLineCapacity = 2048;
    static constexpr int32_t kTrailOrder = 300;
    static constexpr float kCutRate = 30;  // cut-hair particles per second while cutting
    static constexpr int32_t kNoise = 5;
    static constexpr size_t kHairColours = 8;

    std::vector<Vector2> pointsList;      // the stroke trail
    std::vector<Vector2> pointsListLine;  // every new point of the stroke

protected:
    bool Resolve(std::string* error) override;
    void Update() override;
    void TriggerBegin(Collider2D& other) override;
    void TriggerContinue(Collider2D& other) override;
    void TriggerEnd(Collider2D& other) override;

private:
    void ClearStroke();

    ParticleEmitter* _partical = nullptr;  // cut-hair particles, at _particlePos
    GameObject* _particlePos = nullptr;    // the cutting point
    EdgeCollider2D* _dge = nullptr;
    Transform* _trailRender = nullptr;  // node of the cut line's trail renderer
    InstrumentController* _instrument = nullptr;
    SaundController* _saund = nullptr;
    std::vector<Color> _color;  // cut-hair colour by hair colour id
    Vector2 mousePos;           // last finger point in the work area
    bool _usedAnim = false;     // the stroke has begun cutting, so the working reaction runs
};

}  // namespace salon
