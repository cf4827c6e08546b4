#pragma once

namespace engine {
class Application;
}

namespace desktop {

// Whether the application is in front or in the background, from window focus or a script. Each
// change reaches the application's handler once; repeating the current state does nothing.
class Lifecycle {
public:
    explicit Lifecycle(engine::Application& application) : app(application) {}

    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground; }

private:
    engine::Application& app;
    bool inBackground = false;
};

} // namespace desktop
