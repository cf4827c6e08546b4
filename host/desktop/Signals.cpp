#include "host/desktop/Signals.h"

#include <SDL.h>

#include <csignal>

namespace desktop {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStopSignal(int signal)
{
    stopSignal = signal;
}

} // namespace

void catchStopSignals()
{
    // SDL would turn them into a quit event that only a window's event loop ever reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int getStopSignal()
{
    return stopSignal;
}

} // namespace desktop
