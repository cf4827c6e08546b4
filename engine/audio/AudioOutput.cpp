/*
 * Decodes a sound file through SDL_mixer and works out its length from the size of the decoded
 * data and the format the mixer has open.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/platform/AssetStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

std::shared_ptr<const DecodedSound> AudioOutput::decode(const std::string& path) const
{
    SDL_RWops* const stream = openAssetStream(path);
    // The 1 makes SDL_mixer close the stream, also when loading fails.
    Mix_Chunk* const chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr) return nullptr;

    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    double duration = 0.0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
        const double bytesPerSecond =
            static_cast<double>(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8);
        // At 22050 Hz, one channel and 16 bits, a second takes 44100 bytes, so 88200 bytes last 2
        // s.
        duration = chunk->alen / bytesPerSecond;
    }
    auto* const sound = new DecodedSound{chunk, duration};
    return std::shared_ptr<const DecodedSound>(sound, [](const DecodedSound* decoded) {
        Mix_FreeChunk(decoded->chunk);
        delete decoded;
    });
}

} // namespace engine
