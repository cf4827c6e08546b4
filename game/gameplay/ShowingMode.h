#pragma once

// How the gameplay scene is entered.
enum ShowingMode {
    // The home screen in place, then the daily-bonus check: back from the shop, a run, a dialog.
    SHOW_HOME = 0,
    // The home screen flying in, then the daily-bonus check: after start-up.
    SHOW_HOME_ENTRANCE = 1,
    // A new run at once, no home screen: play again after a run.
    SHOW_NEW_RUN = 2,
};
