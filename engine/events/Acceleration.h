#pragma once

namespace engine {

// One accelerometer reading in units of g: x to the right, y up the screen, z out of it; the
// timestamp is in seconds.
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

} // namespace engine
