// The device's first preferred locale as the platform layer reports it ("en_US", "zh_CN", or
// just "fr"): empty when it reports none. The device facility maps it to a language.
#pragma once

#include <string>

namespace salon::device {

std::string PreferredSystemLocale();

}  // namespace salon::device
