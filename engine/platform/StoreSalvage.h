#pragma once

#include <map>
#include <string>

namespace engine {

// What can still be read from a damaged settings-store file: every key that is followed by a whole
// string (or data) value, wherever the damage lies around them. A pair that the damage cut in two
// is left out.
std::map<std::string, std::string> salvageStoreEntries(const std::string& text);

} // namespace engine
