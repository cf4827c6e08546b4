#pragma once

namespace engine {
class Application;
}

namespace host {

// Whether the application is in front or in the background: from window focus or a script on the
// desktop, from the system's lifecycle on the phone. Each change reaches the application's handler
// once; repeating the current state does nothing. Going to the background also writes the settings
// store, since the system may end a program in the background without a word.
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

} // namespace host
