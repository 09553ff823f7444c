// Contract checks for values that cross from one component to another: an id or index a caller
// passes in, used to index an array of the scene. A broken check is a fault of the caller, yet in
// every build it ends the operation the way any failure does, never in undefined behaviour:
//
//   void Mananger::StartPlayGame(int32_t idPlayer) {
//       SALON_CHECK(idPlayer >= 0 && idPlayer < std::ssize(_head),
//                   "pass the id of one of the scene's characters");
//       ...
//
// The operation (a void one) returns at once, having changed nothing, and the failure is logged
// and traced as `error`:
//   failure in Mananger.StartPlayGame: idPlayer >= 0 && ... does not hold: pass the id of one of
//   the scene's characters (StartPlayGame takes 0..5)
// The message says how to fix the caller; an operation whose arguments are declared with
// SALON_METHOD(...).Allows(...) has that range added to it. Use it inside a component's member
// functions (it names the class through SALON_COMPONENT's `Self`). The check itself is one
// comparison; the message is only built when it fails.
#pragma once

#include "platform/Reflect.h"

namespace salon {

// Logs and traces (`error`) the broken check of `type`'s `operation`; see SALON_CHECK.
void ReportBrokenContract(const TypeInfo& type, const char* operation, const char* condition,
                          const char* fix);

}  // namespace salon

#define SALON_CHECK(condition, fix)                                                       \
    do {                                                                                  \
        if (!(condition)) [[unlikely]] {                                                  \
            ::salon::ReportBrokenContract(Self::StaticType(), __func__, #condition, fix); \
            return;                                                                       \
        }                                                                                 \
    } while (false)
