#pragma once

#include <string>

namespace desktop {

// Shows the engine's message box to the player. Every message goes to the error output; with
// dialogs on (a window), it also opens a dialog, once a session for the same words, so a failure
// that repeats does not stop play again and again.
void installMessagePresenter(bool dialogs);
void removeMessagePresenter();

// A failure of the program itself, told the same way: the error output, and a dialog when the
// player started it for a window (no window may be open yet).
void tellFailure(const std::string& text, bool dialog);

} // namespace desktop
