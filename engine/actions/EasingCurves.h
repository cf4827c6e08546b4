#pragma once

namespace engine {
namespace easing {

// Progress curves: each takes the linear progress t in [0, 1] and gives the eased progress, 0 at
// t = 0 and 1 at t = 1 (the back curves leave [0, 1] on the way).

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

// Pulls back a little before moving (in), or overshoots a little and settles (out).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

// Lands like a dropped ball: three bounces of decreasing height.
float bounceOut(float t);
float bounceIn(float t);
float bounceInOut(float t);

// t to the power rate (in), the rate-th root (out), and both halves (in-out).
float powerIn(float t, float rate);
float powerOut(float t, float rate);
float powerInOut(float t, float rate);

} // namespace easing
} // namespace engine
