/*
 * Mirrors the built asset tree into a test's temporary directory as real folders holding symbolic
 * links, then swaps or drops the one chosen file.
 */
#include "support/LinkedAssets.h"

#include <filesystem>

namespace testsupport {

void linkBuiltAssetsWith(const TempDirectory& directory, const std::string& folder, const std::string& file,
                         const char* content)
{
    const std::filesystem::path built = std::string(SKYPLINK_BINARY_DIR) + "/assets";
    const std::filesystem::path root = directory.file(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(built)) {
        const std::filesystem::path linked = root / entry.path().lexically_relative(built);
        if (entry.is_directory()) {
            std::filesystem::create_directories(linked);
        } else {
            std::filesystem::create_symlink(entry.path(), linked);
        }
    }
    // The link goes first, because writing through it would overwrite the built asset itself. With
    // null content nothing takes its place.
    std::filesystem::remove(root / file);
    if (content != nullptr) directory.write(folder + "/" + file, content);
}

} // namespace testsupport
