#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Tests draw offscreen and play no sound, whatever the machine has; a caller may still choose.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The tests read what the game did with its sounds.
    engine::AudioEngine::getInstance().setEventLogging(true);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
