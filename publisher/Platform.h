// The platform the host reports.
#pragma once

#include <cstdint>

#include "platform/Reflect.h"

namespace salon {

enum class Platform : int32_t {
    Android = 0,
    Ios = 1,
    WebGL = 2,
    Rpk = 3,
    Ohter = 4,
    Pc = 5,
    Null = 6
};
SALON_ENUM(Platform, Android, Ios, WebGL, Rpk, Ohter, Pc, Null)

}  // namespace salon
