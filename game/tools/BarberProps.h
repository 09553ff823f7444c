// The tool numbering of the game. A value is at once the tool id held by the tool controller, the
// index of the tool's shelf icon and, by its name, the command name of the tool's button.
#pragma once

#include <cstdint>

#include "platform/Reflect.h"

namespace salon {

enum class BarberProps : int32_t {
    Shampoo = 0,
    Shower = 1,
    Towel = 2,
    Hairdryer = 3,
    Comb = 4,
    Scisors = 5,
    HairGrow = 6,
    Shaver = 7,
    CurlerBig = 8,
    CurlerSmall = 9,
    Straitener = 10,
    Thumb0 = 11,
    Thumb1 = 12,
    Thumb2 = 13,
    Thumb3 = 14,
    Thumb4 = 15,
    Thumb5 = 16,
    Thumb6 = 17,
    Thumb7 = 18,
    Thumb8 = 19,
    Thumb9 = 20,
};
SALON_ENUM(BarberProps, Shampoo, Shower, Towel, Hairdryer, Comb, Scisors, HairGrow, Shaver,
           CurlerBig, CurlerSmall, Straitener, Thumb0, Thumb1, Thumb2, Thumb3, Thumb4, Thumb5,
           Thumb6, Thumb7, Thumb8, Thumb9)

// The tool id that means "no tool selected"; it has no enumerator.
constexpr int32_t kNoInstrument = 1000;
// Number of tool ids, one shelf icon each: the enumeration's own list.
constexpr int32_t kBarberPropsCount = static_cast<int32_t>(EnumValues<BarberProps>().size());

// Tool ids index the shelf icons and the tool objects, so the values run 0, 1, 2, ... in the order
// of the list.
static_assert([] {
    for (size_t i = 0; i < EnumValues<BarberProps>().size(); ++i)
        if (static_cast<size_t>(EnumValues<BarberProps>()[i]) != i) return false;
    return true;
}());

}  // namespace salon
