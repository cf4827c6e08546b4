#pragma once

#include <string>

namespace engine {

// One entry of the audio engine's event log: what was started, changed, stopped or finished, and
// when on the game clock. Tests and tools read it to see what a player would have heard.
struct AudioEvent {
    enum class Type { STARTED, VOLUME_CHANGED, PAUSED, RESUMED, STOPPED, FINISHED };

    Type type;
    int audioId;
    std::string file;
    float volume;
    bool loop;
    // Game time in seconds at which it happened.
    double time;
};

} // namespace engine
