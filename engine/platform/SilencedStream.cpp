/*
 * Points a file descriptor at /dev/null while a callback runs, then restores it from a duplicate.
 */
#include "engine/platform/SilencedStream.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

void runWithStreamSilenced(int stream, const std::function<void()>& work)
{
    std::fflush(nullptr);
    const int saved = ::dup(stream);
    const int nowhere = ::open("/dev/null", O_WRONLY);
    if (saved < 0 || nowhere < 0 || ::dup2(nowhere, stream) < 0) {
        if (saved >= 0) ::close(saved);
        if (nowhere >= 0) ::close(nowhere);
        work();
        return;
    }
    work();
    // Text still buffered by stdio must go out before the descriptor is restored, or it would
    // appear after all.
    std::fflush(nullptr);
    ::dup2(saved, stream);
    ::close(saved);
    ::close(nowhere);
}

} // namespace engine
