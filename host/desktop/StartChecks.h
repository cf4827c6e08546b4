#pragma once

#include <string>

namespace desktop {

// What the program checks before its first frame. Each gives "" when all is well, otherwise the
// message for the player, naming the folder.

// The asset root holds the game's folders.
std::string checkAssetFolder(const std::string& root);
// Makes the data folder the writable path: it must exist (or be made) and take a file (a full
// disk does not).
std::string useDataFolder(const std::string& directory);

} // namespace desktop
