#pragma once

#include "support/MockHostServices.h"
#include "support/TempDirectory.h"

#include <string>

class KvoGame;

namespace testsupport {

// The game as on a device where it was just installed: an empty writable directory holding the
// settings store, the host recorder installed, and no game state created yet. Assets come from the
// built asset root unless `useAssets` points elsewhere. On destruction the game state, the host,
// the director and the audio engine are reset and the previous paths come back.
class FreshInstall {
public:
    FreshInstall();
    ~FreshInstall();
    FreshInstall(const FreshInstall&) = delete;
    FreshInstall& operator=(const FreshInstall&) = delete;

    // The game state, created on first use from what is stored.
    KvoGame& game();
    // Like a new launch: the game state goes, the store is read again from its file.
    void restart();
    void useAssets(const std::string& assetRoot);

    MockHostServices& host() { return *recorder; }
    const MockHostServices& host() const { return *recorder; }
    const TempDirectory& dataDirectory() const { return data; }
    std::string settingsFile() const;

private:
    void dropGameState();

    TempDirectory data;
    MockHostServices* recorder;
    std::string previousAssetRoot;
    std::string previousWritablePath;
};

} // namespace testsupport
