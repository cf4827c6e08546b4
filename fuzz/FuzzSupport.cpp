/*
 * Turns a fuzzer's raw bytes into a string, or into a file that the engine's own readers will
 * find. The first writeScratch call makes a fresh folder and points the FileUtils and
 * SettingsStore singletons at it, so a target writes its input before it runs a reader that looks
 * there. Later calls reuse that folder.
 */
#include "fuzz/FuzzSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/SettingsStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fuzzsupport {
namespace {

std::string scratchPath;

void removeScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(scratchPath, ignored);
}

// A folder in memory when the system has one: the readers under test write as well as read. It
// goes when the program ends.
std::string makeScratchFolder()
{
    const char* const base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/skyplink-fuzz-XXXXXX";
    // mkdtemp replaces the six X in place, so pattern names the real folder only after this call.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    scratchPath = pattern;
    // Registered after scratchPath was constructed, so the removal runs before that string is
    // destroyed.
    std::atexit(removeScratchFolder);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(pattern);
    files.setWritablePath(pattern);
    engine::SettingsStore::getInstance().setFilePath(pattern + "/" + engine::SettingsStore::FILE_NAME);
    return pattern + "/";
}

const std::string& scratchFolder()
{
    static const std::string folder = makeScratchFolder();
    return folder;
}

} // namespace

std::string asText(const std::uint8_t* data, std::size_t size)
{
    // The length is passed on, so zero bytes inside the input stay in the text.
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::string writeScratch(const std::string& name, const std::string& bytes)
{
    const std::filesystem::path path = scratchFolder() + name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) std::abort();
    return path.string();
}

void forgetMessages()
{
    engine::MessageBox::clearShown();
}

} // namespace fuzzsupport
