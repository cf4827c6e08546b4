#pragma once

#include "engine/core/Size.h"

#include <string>

namespace engine {

// The drawing surface the host gives the game: its title and its frame in pixels. On the phone the
// host has made it before start-up; the desktop host leaves it to the application, which makes one
// with `Director::setView` and the frame size the host chose (`View::getDefaultFrameSize`).
class View {
public:
    View(std::string windowTitle, const Size& frameSizeInPixels);

    const std::string& getTitle() const { return title; }
    const Size& getFrameSize() const { return frameSize; }
    void setFrameSize(const Size& pixels) { frameSize = pixels; }

    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled; }

    static void setDefaultFrameSize(const Size& pixels);
    static Size getDefaultFrameSize();

private:
    std::string title;
    Size frameSize;
    bool accelerometerEnabled = false;
};

} // namespace engine
