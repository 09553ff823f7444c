// An example component, built and tested with the game so that the manual's example cannot drift
// from the code (docs/developing.md shows these two files whole). It counts the strokes that begin
// to cross its object's trigger, tints the object's sprite with the next colour of its list on each
// crossing and makes the object swell for a moment. Sits on an object with a collider and a
// sprite (the mechanics fixture's box in its test); the sprite reference is set in the scene.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Reflect.h"

namespace salon {

class SpriteRenderer;

// How much a crossing makes the object swell.
enum class Swelling : int32_t { none = 0, small = 1, big = 2 };
SALON_ENUM(Swelling, none, small, big)

class CrossingCounter : public Component {
    SALON_COMPONENT(CrossingCounter, Component)
public:
    // Crossings counted by every counter since the run started; kept across scene loads.
    static int32_t totalCrossings;

    // Counts from 0 again and shows the first colour (buttons and QA scripts call it by name).
    void Restart();

    std::vector<Color> colors;  // the tints, one crossing each, in turn
    Swelling swelling = Swelling::small;
    int32_t crossings = 0;

protected:
    void Awake() override;
    void TriggerBegin(Collider2D& other) override;

private:
    Sequence Swell();

    SpriteRenderer* _sprite = nullptr;
    Vector3 _restScale;  // the object's scale when it woke, where every swell ends
};

}  // namespace salon
