#include "host/desktop/AssetRoot.h"

#include <SDL.h>

#include <sys/stat.h>

namespace desktop {

namespace {

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The folder of the running program, with a trailing slash; empty when unknown.
std::string programFolder()
{
    char* const base = SDL_GetBasePath();
    if (base == nullptr) return "";
    const std::string folder = base;
    SDL_free(base);
    return folder;
}

} // namespace

std::string defaultAssetRoot()
{
    const std::string folder = programFolder();
    const std::string built = folder + "../../assets";
    if (!folder.empty() && isDirectory(built)) return built;
    // The install rules put the program in bin/ and the assets in share/skyplink/ of one prefix.
    const std::string installed = folder + "../" SKYPLINK_INSTALLED_ASSETS;
    return folder.empty() ? SKYPLINK_INSTALLED_ASSETS : installed;
}

} // namespace desktop
