#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool exists(const std::string& path)
{
    return std::ifstream(path).good();
}

// The install into a prefix of its own, as a packager or `sudo cmake --install build` would do it,
// and the installed program started from an unrelated folder: it finds its assets on its own and
// draws what the program in the build folder draws.
TEST(InstallTest, TheInstalledProgramFindsItsAssetsFromAnyFolder)
{
    const testsupport::TempDirectory directory;
    const std::string prefix = directory.file("prefix");
    ASSERT_EQ(run("'" SKYPLINK_CMAKE_COMMAND "' --install '" SKYPLINK_BINARY_DIR "' --prefix '" + prefix +
                  "' >'" + directory.file("install.txt") + "' 2>&1"),
              0)
        << directory.read("install.txt");
    for (const char* installed : {"bin/skyplink", "share/skyplink/levels/levels.json", "share/skyplink/w800/game1.png",
                                  "share/applications/skyplink.desktop",
                                  "share/icons/hicolor/256x256/apps/skyplink.png"}) {
        EXPECT_TRUE(exists(prefix + "/" + installed)) << installed;
    }

    const std::string frames = " --headless --seed 1 --frames 120";
    ASSERT_EQ(run("mkdir '" + directory.file("elsewhere") + "' && cd '" + directory.file("elsewhere") + "' && '" +
                  prefix + "/bin/skyplink'" + frames + " --data-dir installed-data --screenshot installed.png" +
                  " 2>stderr.txt"),
              0)
        << directory.read("elsewhere/stderr.txt");
    ASSERT_EQ(run("cd '" + directory.path() + "' && '" SKYPLINK_BINARY_DIR "/host/desktop/skyplink'" + frames +
                  " --data-dir built-data --screenshot built.png"),
              0);
    const std::string installedShot = directory.read("elsewhere/installed.png");
    EXPECT_FALSE(installedShot.empty());
    EXPECT_EQ(installedShot, directory.read("built.png"));
}

} // namespace
