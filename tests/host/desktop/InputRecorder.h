#pragma once

#include "engine/platform/Application.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace desktoptest {

// An application that notes the lifecycle calls it receives.
class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { log.push_back("background"); }
    void applicationWillEnterForeground() override { log.push_back("foreground"); }

    std::vector<std::string> log;
};

// Runs a new scene whose listeners note every touch ("began 400,710", points rounded) and key
// ("key down 6") into `log`.
engine::Scene* runRecordingScene(std::vector<std::string>& log);

} // namespace desktoptest
