#pragma once

#include <string>
#include <vector>

namespace engine {

// The languages the player prefers, most preferred first, as the system reports them: a language
// code, with the region after an underscore where the system names one ("de", "pt_BR"). The
// desktop's follow the environment (LANGUAGE, LANG), the phone's its system settings. Empty when
// the system names none.
std::vector<std::string> getPreferredLocales();

} // namespace engine
