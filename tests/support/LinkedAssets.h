#pragma once

#include "support/TempDirectory.h"

#include <string>

namespace testsupport {

// The built assets under `directory`/`folder`, linked file by file, with `file` (a path inside
// the asset root) replaced by `content`, or taken away when `content` is null: a game whose one
// file is broken or missing, without copying the rest.
void linkBuiltAssetsWith(const TempDirectory& directory, const std::string& folder, const std::string& file,
                         const char* content);

} // namespace testsupport
