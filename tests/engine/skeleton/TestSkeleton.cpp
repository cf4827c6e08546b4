/*
 * Compiles the test skeleton on first use and hands out paths to the results; folder, skelFile and
 * atlasFile all go through compiled(), so whichever is called first triggers the build.
 */
#include "TestSkeleton.h"

#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testskeleton {

namespace {

const std::string dataFolder = std::string(SKYPLINK_SOURCE_DIR) + "/tests/engine/skeleton/data/";

testsupport::TempDirectory& compiled()
{
    static testsupport::TempDirectory directory;
    // Initialising a local static runs this once however many callers ask. If it throws, the
    // static stays uninitialised and the next call compiles again.
    static const bool ready = [] {
        if (compile(dataFolder + "tester.json", directory.path()) != 0) {
            throw std::runtime_error("the test skeleton does not compile");
        }
        directory.write("tester.png", readFile(dataFolder + "tester.png"));
        return true;
    }();
    (void)ready;
    return directory;
}

} // namespace

int compile(const std::string& source, const std::string& outDir)
{
    const std::string command = "python3 '" + std::string(SKYPLINK_SOURCE_DIR) + "/tools/skeleton_compile.py' '" +
                                source + "' '" + outDir + "' 2>/dev/null";
    return std::system(command.c_str());
}

const std::string& folder()
{
    return compiled().path();
}

std::string skelFile()
{
    return folder() + "tester.skel";
}

std::string atlasFile()
{
    return folder() + "tester.atlas";
}

// A file that can't be opened reads as an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace testskeleton
