#pragma once

#include <string>

namespace host {

// Where a frame's input comes from: the desktop's window, script and autopilot, or the phone's
// screen, keys and sensors. The frame loop asks it before and after every frame.
class FrameInput {
public:
    FrameInput() = default;
    FrameInput(const FrameInput&) = delete;
    FrameInput& operator=(const FrameInput&) = delete;
    virtual ~FrameInput() = default;

    // Delivers the input of frame number `frame`, which comes `dt` seconds after the last one.
    virtual void beforeFrame(long long frame, float dt) = 0;
    // The accelerometer's x for the frame (in units of gravity, positive to the right).
    virtual float getTilt() const = 0;
    // The player closed the window, or the system is ending the program.
    virtual bool isEndRequested() const = 0;
    // After the frame was drawn; false stops the loop, and `getError` says why.
    virtual bool afterFrame() { return true; }
    virtual std::string getError() const { return ""; }
};

} // namespace host
