#pragma once

// Moving objects of the stage maps cover 9 x Speed points a second, Speed being their layer's
// "Speed" property: d points take d x 0.033333335 / 30 / (Speed / 100) seconds.
constexpr float PLAY_AREA_WIDTH = 800.0f;

// Only a positive speed moves; an object of any other speed stands where it was placed.
bool isTravelSpeed(float speed);
// Seconds to cover a distance in either direction at a travel speed.
float getTravelTime(float distance, float speed);
