// The parent's gate in front of every command that leaves the game (privacy policy, more games,
// logout): a grown-up holds a marked spot for two seconds, and only then does the command run.
//
// A button that leads out is bound to `Ask(n)` instead of its command; `commands[n]` is a
// UiButton bound to the real operation, on an object without a collider so that nobody can press
// it directly. Ask shows the gate's object; once the hold is done the gate hides and clicks that
// command. The hold must begin on the spot and stay on it without a break: a small child taps,
// lets go early or slides about, and starts again from nothing. Each time the gate opens the
// spot moves to one of `spotPlaces` (chosen at random), so a remembered place does not pass it.
// Nothing in the gate needs reading: the spot shows a hand and a clock, and `fill` grows over it
// while it is held.
//
// The gate is on unless the host's channel is listed in `offChannels` (channels whose store asks
// for no gate); there Ask runs the command at once. Until the host has named its channel the
// gate is on.
#pragma once

#include <vector>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Transform.h"
#include "platform/Ui.h"
#include "publisher/Channel.h"

namespace salon {

class ParentGate : public Component {
    SALON_COMPONENT(ParentGate, Component)
public:
    std::vector<UiButton*> commands;   // the guarded commands, by the index Ask takes
    std::vector<Channel> offChannels;  // channels on which the gate lets commands through
    Collider2D* spot = nullptr;        // the marked spot to hold (a child of the gate)
    Transform* fill = nullptr;         // grows from nothing to its scene size during the hold
    std::vector<Vector2> spotPlaces;   // local positions the spot may take, at least one
    float holdSeconds = 2;             // real time, so a paused game does not stop the hold

    // Opens the gate for commands[command] (or runs it at once where the gate is off). A second
    // Ask while open replaces the command and starts the hold again.
    void Ask(int32_t command);
    // Closes the gate without running anything.
    void Cancel();
    // Whether the gate is waiting for the hold.
    bool Open() const { return _asked >= 0; }

protected:
    bool Resolve(std::string* error) override;
    void Update() override;

private:
    bool PointerOnSpot() const;
    void Close();

    int32_t _asked = -1;  // the command waiting for the hold, -1 when closed
    float _held = 0;      // seconds of the current unbroken hold
    bool _holding = false;
    Vector3 _fillScale{1, 1, 1};
};

}  // namespace salon
