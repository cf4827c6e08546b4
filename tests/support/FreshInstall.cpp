/*
 * Sets up the engine's singletons as on a newly installed game and puts them back afterwards. The
 * constructor redirects the asset and writable paths and then drops the game state, which also
 * points the settings store at the temporary directory. A restart repeats just that last step, so
 * stored values survive it.
 */
#include "support/FreshInstall.h"

#include "game/app/HostServices.h"
#include "game/app/KvoGame.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"

namespace testsupport {

FreshInstall::FreshInstall()
    : recorder(&MockHostServices::install())
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The paths are saved before they are replaced, for the destructor to restore.
    previousAssetRoot = files.getAssetRoot();
    previousWritablePath = files.getWritablePath();
    files.setAssetRoot(std::string(SKYPLINK_BINARY_DIR) + "/assets");
    files.setWritablePath(data.path());
    dropGameState();
}

FreshInstall::~FreshInstall()
{
    dropGameState();
    engine::AudioEngine::getInstance().reset();
    engine::Director::getInstance().reset();
    setHostServices(nullptr);
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(previousAssetRoot);
    files.setWritablePath(previousWritablePath);
    // dropGameState above has set the store to the temporary file, so its path is changed once
    // more here.
    engine::SettingsStore::getInstance().setFilePath("");
}

// The reference holds until restart or the destructor deletes the game state.
KvoGame& FreshInstall::game()
{
    return *KvoGame::getInstance();
}

void FreshInstall::restart()
{
    dropGameState();
}

void FreshInstall::useAssets(const std::string& assetRoot)
{
    engine::FileUtils::getInstance().setAssetRoot(assetRoot);
}

std::string FreshInstall::settingsFile() const
{
    return data.file(engine::SettingsStore::FILE_NAME);
}

void FreshInstall::dropGameState()
{
    // Whoever created the game state (the code under test may have), it goes; the store is then
    // read again from its file, as a new process would.
    delete KvoGame::getInstance();
    engine::SettingsStore::getInstance().setFilePath(settingsFile());
}

} // namespace testsupport
