/*
 * Gives each object its own directory, with files written and read by relative name, and deletes
 * the tree at the end.
 */
#include "support/TempDirectory.h"

#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempDirectory::TempDirectory()
{
    char pattern[] = "/tmp/skyplink-test-XXXXXX";
    // Fills in the X's in place, so the pattern must be a writable array.
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
    directory = std::string(pattern) + "/";
}

TempDirectory::~TempDirectory()
{
    // A save still running could put a file back during the removal.
    engine::FileUtils::waitForWrites();
    std::error_code ignored;
    // Failure goes into the error code, as a destructor must not throw.
    std::filesystem::remove_all(directory, ignored);
}

void TempDirectory::write(const std::string& name, const std::string& bytes) const
{
    const std::filesystem::path target = directory + name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream(target, std::ios::binary) << bytes;
}

std::string TempDirectory::read(const std::string& name) const
{
    // Saves finish in the background; look at the files as they are once they have.
    engine::FileUtils::waitForWrites();
    std::ifstream in(directory + name, std::ios::binary);
    std::ostringstream bytes;
    // A missing file reads as an empty string.
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace testsupport
