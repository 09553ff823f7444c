// The bridge to the host activity that runs beside the game: a call into the host by method name
// with one string argument, and messages from the host to a public operation (taking one text) of
// a component on a named scene object.
//
// A call the host cannot take (it lacks the method, or the method fails) throws
// OperationFailure: the game operation that made the call ends there, and the runtime's boundary
// logs it, traces `error` and goes on with the next frame. Callers must not catch it.
#pragma once

#include <string_view>

namespace salon {

namespace host {
void Call(std::string_view method, std::string_view argument);
}  // namespace host

}  // namespace salon
