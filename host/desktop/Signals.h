#pragma once

namespace desktop {

// SIGINT and SIGTERM end the program the way closing the window does: the frame loop stops after
// its frame, the store is written, and the exit code is 128 + the signal (130, 143). A second
// signal ends the program at once. Call before SDL starts, so SDL leaves the signals to us.
void catchStopSignals();
// The signal that asked the program to stop, 0 while none has.
int getStopSignal();

} // namespace desktop
