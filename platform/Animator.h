// Plays keyframed clips on its object and its children. Each named state is one clip: tracks of
// local position, rotation (degrees about z), scale, sprite, colour and shown state for objects
// addressed by relative path ("." for the animator's own object), looping or not, plus events
// that call a public operation of a component by name at a time of the clip. State names and
// event targets are resolved when the scene loads.
//
// Scene fields: `controller` (text resource under assets/ holding the states, format in
// docs/animation-format.md; none: the animator has no states), `defaultState` (played on enable
// when not empty), `enabled` (a disabled animator plays nothing and moves nothing). `state` is
// written by the animator (the state playing now) for the state dump; scenes leave it out.
//
// Each frame the current state's tracks are written at its time; a state that does not loop
// holds its last values after its length. Events fire once each time the clip passes their time,
// in time order, also when one long frame passes several. Disabling the animator (or hiding its
// object) stops the state; the objects keep the values last written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimationCurve.h"
#include "platform/AnimatorState.h"
#include "platform/Assets.h"
#include "platform/Component.h"

namespace salon {

class Animator : public Component {
    SALON_COMPONENT(Animator, Component)
public:
    const TextAsset* controller = nullptr;
    std::string defaultState;
    std::string state;  // the state playing now; "" when none (written only by Play and stop)

    // Plays state `name` from its start (normalised time 0) on all layers. A state the animator
    // lacks logs a warning and changes nothing. A disabled animator ignores the call; one on a
    // hidden object logs a warning and changes nothing.
    void Play(std::string_view name);
    // The state playing now, or "" when none has been played.
    const std::string& CurrentState() const;
    // Seconds into the current state's clip (within 0..length; a looping state wraps).
    float StateTime() const;
    bool HasState(std::string_view name) const;
    // The states read from the controller, in file order.
    const std::vector<AnimatorState>& States() const { return _states; }

protected:
    bool Resolve(std::string* error) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const AnimatorState* FindState(std::string_view name) const;
    void StopPlaying();
    // Writes every track of the current state at clip time `t`; false when a written shown
    // state stopped this animator.
    bool Apply(const AnimatorState& s, float t);
    // Fires the events not yet fired whose time is <= `t`; false when an event played another
    // state or stopped this one.
    bool FireUpTo(const AnimatorState& s, float t);

    std::vector<AnimatorState> _states;
    const AnimatorState* _current = nullptr;
    float _time = 0;            // seconds into the current cycle
    size_t _nextEvent = 0;      // first event of the current cycle not fired yet
    uint64_t _playedFrame = 0;  // frame of the last Play: no time passes in that frame
    uint32_t _playSerial = 0;   // changes on every play and stop
};

}  // namespace salon
