// A test-only component with timed sequences that write their steps into `steps`: one waiting in
// game time, one in real time, one per frame, and one that hides its own object in a step.
#pragma once

#include <string>

#include "platform/Component.h"

namespace salon::test {

class TestSequencer : public Component {
    SALON_COMPONENT(TestSequencer, Component)
public:
    std::string steps;  // "name:step" entries joined by spaces
    float seconds = 0.5f;

    // Writes "<tag>:0", waits `seconds` of game time, writes "<tag>:1", waits again, "<tag>:2".
    Sequence GameWaits(std::string tag);
    Sequence RealWaits(std::string tag);
    // Writes "<tag>:N" once per frame, for ever.
    Sequence EveryFrame(std::string tag);
    // Writes "<tag>:0" and ends in its first step.
    Sequence OneStep(std::string tag);
    // Writes "<tag>:0", waits a frame, hides its own object, writes "<tag>:1", waits a frame and
    // writes "<tag>:2" (which must never appear: hiding stops the sequence).
    Sequence HidesItself(std::string tag);

    // For the scene fixture: starts GameWaits("pulse") when the object starts.
    bool startOnStart = false;

protected:
    void Start() override;

private:
    void Note(const std::string& tag, int step);
};

}  // namespace salon::test
