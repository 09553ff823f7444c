// Plays keyframed clips on its object and its children. Each named state is one clip: tracks of
// local position, rotation (degrees about z), scale, sprite, colour and shown state for objects
// addressed by relative path ("." for the animator's own object), looping or not, plus events
// that call a public operation of a component by name at a time of the clip. State names and
// event targets are resolved when the scene loads.
//
// Scene fields: `states` (list of AnimatorState), `defaultState` (played on enable when not
// empty), `enabled` (a disabled animator plays nothing and moves nothing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {

class Animator : public Component {
    SALON_COMPONENT(Animator, Component)
public:
    // Plays state `name` from its start (normalised time 0) on all layers. A state the animator
    // lacks logs a warning and changes nothing. A disabled animator ignores the call.
    void Play(std::string_view name);
    // The state playing now, or "" when none has been played.
    const std::string& CurrentState() const;
    // Seconds into the current state's clip.
    float StateTime() const;
};

}  // namespace salon
