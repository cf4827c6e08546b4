#pragma once

struct Mix_Chunk;

namespace engine {

// A sound file decoded into the output's sample format, ready to be played any number of times.
struct DecodedSound {
    Mix_Chunk* chunk = nullptr;
    // Length in seconds, from the decoded samples.
    double duration = 0.0;
};

} // namespace engine
