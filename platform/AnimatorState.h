// The clip data an Animator plays: named states, each a set of tracks that write one property of
// one object over time, plus timed events that call a public operation of a component. Built by
// the Animator from its controller file when the scene loads (format in docs/animation-format.md);
// every name in it (objects, sprites, components, operations) is resolved then, so playing only
// reads these structures and never allocates.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Assets.h"
#include "platform/Reflect.h"

namespace salon {

class GameObject;
class SpriteRenderer;

enum class AnimatedProperty : uint8_t {
    PositionX,  // local position
    PositionY,
    Rotation,  // degrees about the view axis, local
    ScaleX,    // local scale
    ScaleY,
    ColorR,  // colour of the object's SpriteRenderer
    ColorG,
    ColorB,
    ColorA,
    Sprite,  // sprite of the object's SpriteRenderer, in steps
    Active,  // shown state of the object, in steps
};

// A value that holds from `time` until the next step's time.
struct SpriteStep {
    float time = 0;
    const Sprite* sprite = nullptr;  // null clears the renderer's sprite
};
struct ActiveStep {
    float time = 0;
    bool active = true;
};

struct AnimatorTrack {
    std::string path;  // relative to the animator's object, as written in the file
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;             // numeric properties
    std::vector<SpriteStep> sprites;  // AnimatedProperty::Sprite, sorted by time
    std::vector<ActiveStep> shown;    // AnimatedProperty::Active, sorted by time

    // Resolved at load. Targets are the animator's object, its descendants or objects reached
    // with "..": they must outlive the animator (destroying one on its own leaves it dangling).
    GameObject* target = nullptr;
    SpriteRenderer* renderer = nullptr;  // sprite and colour tracks
};

struct AnimatorEvent {
    float time = 0;
    std::string path;
    std::string component;  // component type name
    std::string operation;
    std::string argument;  // the argument as written (text arguments point into it)

    // Resolved at load.
    Component* target = nullptr;
    const MethodDesc* method = nullptr;
    MethodArg arg;
};

struct AnimatorState {
    std::string name;
    float length = 0;  // seconds
    bool loop = false;
    std::vector<AnimatorTrack> tracks;
    std::vector<AnimatorEvent> events;  // sorted by time (file order among equal times)
};

}  // namespace salon
