#include "host/common/Lifecycle.h"

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace host {

void Lifecycle::enterBackground()
{
    if (inBackground) return;
    inBackground = true;
    app.applicationDidEnterBackground();
    // Without a writable folder there is no store to keep.
    if (!engine::FileUtils::getInstance().getWritablePath().empty()) engine::SettingsStore::getInstance().flush();
}

void Lifecycle::enterForeground()
{
    if (!inBackground) return;
    inBackground = false;
    app.applicationWillEnterForeground();
}

} // namespace host
