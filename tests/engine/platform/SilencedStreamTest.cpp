#include "engine/platform/SilencedStream.h"

#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What the work writes to the silenced stream goes nowhere; before and after, the stream is as it was.
TEST(SilencedStreamTest, OnlyTheWorkIsSilenced)
{
    const testsupport::TempDirectory directory;
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int file = ::open(directory.file("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(saved, 0);
    ASSERT_GE(file, 0);
    ::dup2(file, STDERR_FILENO);

    std::fputs("before\n", stderr);
    bool ran = false;
    engine::runWithStreamSilenced(STDERR_FILENO, [&ran] {
        std::fputs("inside\n", stderr);
        ::write(STDERR_FILENO, "raw\n", 4);
        ran = true;
    });
    std::fputs("after\n", stderr);

    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    ::close(file);
    EXPECT_TRUE(ran);
    EXPECT_EQ(directory.read("stderr.txt"), "before\nafter\n");
}

} // namespace
