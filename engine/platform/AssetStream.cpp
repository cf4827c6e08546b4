#include "engine/platform/AssetStream.h"

#include <SDL.h>

#include <cerrno>
#include <sys/stat.h>

namespace engine {

namespace {

enum class OnDisk { REGULAR_FILE, SOMETHING_ELSE, NOTHING };

OnDisk lookOnDisk(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode) ? OnDisk::REGULAR_FILE : OnDisk::SOMETHING_ELSE;
    return errno == ENOENT || errno == ENOTDIR ? OnDisk::NOTHING : OnDisk::SOMETHING_ELSE;
}

} // namespace

SDL_RWops* openAssetStream(const std::string& path)
{
    if (path.empty()) return nullptr;
    const OnDisk found = lookOnDisk(path);
    // Folders, pipes and devices are never read; a relative path that names nothing on disk may
    // still be one of the package's assets.
    if (found == OnDisk::SOMETHING_ELSE) return nullptr;
    if (found == OnDisk::NOTHING && path[0] == '/') return nullptr;
    return SDL_RWFromFile(path.c_str(), "rb");
}

bool isReadableAsset(const std::string& path)
{
    const OnDisk found = lookOnDisk(path);
    if (found != OnDisk::NOTHING) return found == OnDisk::REGULAR_FILE;
    SDL_RWops* const stream = openAssetStream(path);
    if (stream == nullptr) return false;
    SDL_RWclose(stream);
    return true;
}

bool readAsset(const std::string& path, std::string& bytes)
{
    bytes.clear();
    SDL_RWops* const stream = openAssetStream(path);
    if (stream == nullptr) return false;
    const Sint64 size = SDL_RWsize(stream);
    if (size > static_cast<Sint64>(MOST_ASSET_BYTES)) {
        SDL_RWclose(stream);
        return false;
    }
    if (size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const std::size_t count = SDL_RWread(stream, buffer, 1, sizeof buffer);
        if (count == 0) break;
        // A file that grows while it is read stops at the cap too.
        if (bytes.size() + count > MOST_ASSET_BYTES) {
            ok = false;
            break;
        }
        bytes.append(buffer, count);
    }
    SDL_RWclose(stream);
    if (!ok) bytes.clear();
    return ok;
}

} // namespace engine
