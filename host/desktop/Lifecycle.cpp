/*
 * Passes changes between front and background on to the application.
 */
#include "host/desktop/Lifecycle.h"

#include "engine/platform/Application.h"

namespace desktop {

void Lifecycle::enterBackground()
{
    if (inBackground) return;
    // Set before the call, so a repeat from inside the handler returns at once.
    inBackground = true;
    app.applicationDidEnterBackground();
}

void Lifecycle::enterForeground()
{
    if (!inBackground) return;
    inBackground = false;
    app.applicationWillEnterForeground();
}

} // namespace desktop
