#pragma once

#include <string>

namespace desktop {

// The asset root the program uses without --assets: the built assets when it runs from its build
// folder (build/assets beside build/host/desktop), otherwise the installed ones in the share
// folder of the prefix it is installed under (prefix/bin/skyplink, prefix/share/skyplink). When
// neither is there, the installed folder, so that a message can name where the assets belong.
std::string defaultAssetRoot();

} // namespace desktop
