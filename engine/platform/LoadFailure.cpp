/*
 * Tells the player about each file that failed to load, remembering the names already told until
 * the program ends.
 */
#include "engine/platform/LoadFailure.h"

#include "engine/platform/MessageBox.h"

#include <set>

namespace engine {

void tellLoadFailure(const std::string& file)
{
    static std::set<std::string> told;
    if (!told.insert(file).second) return;
    MessageBox::show("'" + file + "' could not be loaded; the game may look or play wrong without it.", LOAD_FAILED_TITLE);
}

} // namespace engine
