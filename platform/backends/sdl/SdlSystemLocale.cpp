/*
 * Joins the language and country of the first locale SDL lists with an underscore, or returns an
 * empty string without one.
 */
#include <SDL.h>

#include "platform/backends/device/SystemLocale.h"

namespace salon::device {

std::string PreferredSystemLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string name;
    if (locales[0].language) {
        name = locales[0].language;
        if (locales[0].country) name += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return name;
}

}  // namespace salon::device
