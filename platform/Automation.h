// How QA scripts and the web page's automation find the screen point a finger would tap for a
// named button (`press NAME`, `click NAME`). The runtime knows objects, colliders and cameras;
// what a button is and how it is named belongs to the code that defines it, which registers the
// lookup here.
#pragma once

#include <string>
#include <string_view>

#include "platform/Math.h"

namespace salon::automation {

// Finds the shown sprite button called `name` for `press NAME`: true with the screen point to
// tap; false with `error` saying why (starting "press: "). The game registers one for its sprite
// buttons, at static initialisation; without one, `press` says the build has no sprite buttons.
using PressResolver = bool (*)(std::string_view name, Vector2* screen, std::string* error);
void SetPressResolver(PressResolver resolver);

// The screen point of the centre of the object at `path` (its box collider's centre, if it has
// one) through the topmost camera whose view holds that point. False if there is no such object
// or no camera shows it.
bool ScreenPointOfObject(std::string_view path, Vector2* screen);

}  // namespace salon::automation
