// The interface language.
#pragma once

#include <cstdint>

#include "platform/Reflect.h"

namespace salon {

enum class Language : int32_t { English = 0, Chinese = 1 };
SALON_ENUM(Language, English, Chinese)

}  // namespace salon
