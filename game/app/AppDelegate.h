#pragma once

#include "engine/platform/Application.h"

#include <memory>

// The game's application object: the host starts it and sends it to the background and back.
class AppDelegate : public engine::Application {
public:
    engine::GLContextAttributes getGLContextAttributes() const override;
    // Sets up the view for the screen's class, picks the picture size and runs the splash.
    bool applicationDidFinishLaunching() override;
    // The frame loop stops and every sound pauses.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

std::unique_ptr<engine::Application> createApplication();
