// The distribution channel the host reports.
#pragma once

#include <cstdint>

#include "platform/Reflect.h"

namespace salon {

// Gives each distribution channel a fixed number and a name; a host answer may carry either, since
// callChannel tries the name first and then a decimal value.
enum class Channel : int32_t {
    Null = 0,
    vivo = 1,
    huawei = 2,
    huawei_o = 3,
    huawei_blank = 4,
    test = 5,
    xiaomi = 6,
    oppo = 7,
    vivo_rpk = 8,
    vivo_o_rpk = 9,
    oppo_rpk = 10,
    oppo_o_rpk = 11,
    xiaomi_rpk = 12,
    xiaomi_o_rpk = 13,
    huawei_rpk = 14,
    huawei_o_rpk = 15,
    wx = 16,
    other = 17,
};
// Makes the names readable through EnumReflection, which parsing and logging use.
SALON_ENUM(Channel, Null, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo, vivo_rpk,
           vivo_o_rpk, oppo_rpk, oppo_o_rpk, xiaomi_rpk, xiaomi_o_rpk, huawei_rpk, huawei_o_rpk, wx,
           other)

}  // namespace salon
