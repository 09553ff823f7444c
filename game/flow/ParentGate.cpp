/*
 * Ask either clicks the wanted command at once or arms the gate: it stores the index in _asked,
 * clears the hold, places the spot and activates the object. Update then measures the hold frame
 * by frame and, when it is long enough, closes the gate and clicks the stored command. A negative
 * _asked is the closed state, and both ways of closing go through Close, which restores it.
 */
#include "game/flow/ParentGate.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "publisher/ClientIdeMessage.h"

namespace salon {

SALON_REFLECT(ParentGate) {
    SALON_FIELD(commands).Required().MinLength(1, "the UiButtons of the commands the gate guards");
    SALON_FIELD(offChannels);
    SALON_FIELD(spot).Required();
    SALON_FIELD(fill).Required();
    SALON_FIELD(spotPlaces).MinLength(1, "the places the spot may take");
    SALON_FIELD(holdSeconds).Above(0.0f);
    SALON_FIELD(_asked);
    SALON_FIELD(_held);
    SALON_FIELD(_holding);
    SALON_METHOD(Ask);
    SALON_METHOD(Cancel);
}

bool ParentGate::Resolve(std::string* error) {
    for (UiButton* c : commands) {
        if (c->Owner().GetComponent<Collider2D>()) {
            *error = "field \"commands\": \"" + c->Owner().Path() +
                     "\" has a collider, so a child could press it past the gate; move the "
                     "command to an object without one";
            return false;
        }
    }
    // The scene's scale is the full size of the fill. Ask and Update overwrite that scale, so it
    // has to be read before either runs.
    _fillScale = fill->LocalScale();
    return true;
}

void ParentGate::Ask(int32_t command) {
    if (command < 0 || command >= static_cast<int32_t>(commands.size())) {
        Log("ParentGate: no command " + std::to_string(command) + " (the gate guards " +
            std::to_string(commands.size()) + ")");
        return;
    }
    // With no ClientIdeMessage instance the channel counts as Null, which keeps the gate on unless
    // Null itself is listed.
    const Channel channel =
        ClientIdeMessage::Instance ? ClientIdeMessage::Instance->initChannel : Channel::Null;
    if (std::find(offChannels.begin(), offChannels.end(), channel) != offChannels.end()) {
        commands[command]->Click();
        return;
    }
    _asked = command;
    _held = 0;
    _holding = false;
    const Vector2 place = spotPlaces[random::Range(0, static_cast<int32_t>(spotPlaces.size()))];
    spot->Node().SetLocalPosition({place.x, place.y, spot->Node().LocalPosition().z});
    fill->SetLocalScale({0, 0, _fillScale.z});
    Owner().SetActive(true);
}

void ParentGate::Cancel() {
    Close();
}

void ParentGate::Close() {
    _asked = -1;
    _held = 0;
    _holding = false;
    Owner().SetActive(false);
}

bool ParentGate::PointerOnSpot() const {
    const Vector3 p = input::PointerWorldPosition();
    return physics2d::PointQuery({p.x, p.y}) == spot;
}

void ParentGate::Update() {
    if (_asked < 0) return;
    // The hold counts only from a press that began on the spot, and ends at the first frame the
    // finger is up or off it.
    if (input::PointerPressed())
        _holding = PointerOnSpot();
    else if (!input::PointerHeld() || !PointerOnSpot())
        _holding = false;
    // A break drops the count to 0. With holdSeconds 2, an unbroken 0.5 s gives done = 0.25 and a
    // fill at a quarter of its width and height.
    _held = _holding ? _held + time::UnscaledDeltaTime() : 0;
    const float done = std::min(1.0f, _held / holdSeconds);
    fill->SetLocalScale({_fillScale.x * done, _fillScale.y * done, _fillScale.z});
    if (_held >= holdSeconds) {
        // Close sets _asked to -1, so the button is fetched first. Clicking last means that a
        // command which opens the gate again is not closed by this call.
        UiButton* command = commands[_asked];
        Close();
        command->Click();
    }
}

}  // namespace salon
