#pragma once

// The gameplay scene's run state. Every event is filtered by it.
enum RunState {
    HOME = 0,       // the home screen is shown
    INTRO = 1,      // the flying-saucer intro (also the state at construction)
    READY = 2,      // the bot stands on the launch mound; a tap launches it
    LAUNCHING = 3,  // the bot's launch animation runs
    PLAYING = 4,    // tilt, contacts and scrolling are live
    PAUSED = 5,     // the pause overlay is shown
    HIT = 6,        // struck by an enemy or spikes, the bot falls
    FALLEN = 7,     // the bot fell onto the ground while playing
    GAME_OVER = 8,  // the run has ended
    LOADING = 9,    // levels are being built
};
