/*
 * Writes each string it receives to the log behind a fixed prefix.
 */
#include "publisher/C_CallbackOnHost.h"

#include "platform/Log.h"

namespace salon {

SALON_REFLECT(C_CallbackOnHost) {
    SALON_METHOD(f_OnHost);
}

void C_CallbackOnHost::f_OnHost(std::string _data) {
    Log("f_OnHost->" + _data);
}

}  // namespace salon
