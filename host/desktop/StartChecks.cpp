#include "host/desktop/StartChecks.h"

#include "engine/platform/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace desktop {

namespace {

bool isDirectory(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string checkAssetFolder(const std::string& root)
{
    static const char* const folders[] = {"levels", "local", "sounds", "spine", "particles", "fonts", "w800", "w1600"};
    const std::string hint = "; choose the game's assets with --assets";
    if (!isDirectory(root)) return "the asset folder '" + root + "' does not exist" + hint;
    for (const char* const folder : folders) {
        if (!isDirectory(root + "/" + folder)) {
            return "the asset folder '" + root + "' is not the game's: it has no '" + folder + "' folder" + hint;
        }
    }
    return "";
}

std::string useDataFolder(const std::string& directory)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    bool usable = files.setWritablePath(directory);
    if (usable) {
        // A full disk still lets the folder be opened; only a write shows it.
        const std::string probe = files.getWritablePath() + ".write-check";
        // The write finishes in the background; the probe goes only once it has reached its place.
        usable = engine::FileUtils::writeFileAtomically(probe, "skyplink") && engine::FileUtils::waitForWrites();
        const int error = errno;
        std::remove(probe.c_str());
        errno = error;
    }
    if (usable) return "";
    return "cannot keep the game's data in '" + directory + "': " + std::strerror(errno) +
           "; choose another folder with --data-dir";
}

} // namespace desktop
