#include "engine/audio/MixerDevice.h"

#include "engine/platform/SilencedStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <new>
#include <unistd.h>

namespace engine {

namespace {

// The rate and channels of every shipped sound. Decoding into the same rate keeps a sound's length
// to the sample: SDL_mixer's rate conversion while loading drops the last partial block (up to
// 23 ms), which would make a music loop stumble at every wrap. Decoding into one channel keeps half
// the bytes of two. The mixer is held to both, and SDL converts the mix to what the system's device
// plays.
constexpr int sampleRate = 22050;
constexpr int outputChannels = 1;
constexpr int bufferFrames = 1024;

// Initialises SDL's audio with the given driver without leaving that choice behind for others.
bool initAudio(const char* driver)
{
    if (driver == nullptr) return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return initialised;
}

// Opens the mixer on SDL's audio. On a machine without a sound device the system's sound library
// prints a screen of its own errors while SDL looks for one; the caller says it in one line.
bool openMixer(const char* driver)
{
    bool opened = false;
    runWithStreamSilenced(STDERR_FILENO, [driver, &opened] {
        if (!initAudio(driver)) return;
        Mix_Init(MIX_INIT_MP3);
        opened = Mix_OpenAudioDevice(sampleRate, MIX_DEFAULT_FORMAT, outputChannels, bufferFrames, nullptr, 0) == 0;
        if (opened) return;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
    return opened;
}

} // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(const char* driver)
{
    if (!openMixer(driver)) return nullptr;
    std::unique_ptr<MixerDevice> device(new (std::nothrow) MixerDevice());
    if (!device) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return device;
}

MixerDevice::~MixerDevice()
{
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace engine
