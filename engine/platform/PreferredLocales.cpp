/*
 * Copies SDL's list of preferred locales into strings, keeping its order.
 */
#include "engine/platform/PreferredLocales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> getPreferredLocales()
{
    std::vector<std::string> locales;
    SDL_Locale* const list = SDL_GetPreferredLocales();
    if (list == nullptr) return locales;
    for (const SDL_Locale* locale = list; locale->language != nullptr; ++locale) {
        std::string code = locale->language;
        if (locale->country != nullptr && *locale->country != '\0') code += std::string("_") + locale->country;
        locales.push_back(std::move(code));
    }
    // SDL hands over the list as a single allocation, so one free releases the strings too; they
    // were copied above.
    SDL_free(list);
    return locales;
}

} // namespace engine
