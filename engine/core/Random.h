#pragma once

#include <random>

namespace engine {

// The one Mersenne-twister engine every random draw in the game goes through, so a seeded run
// repeats exactly. Its numbers are fixed by the C++ standard; the draws below are our own, since
// the standard libraries' distributions differ from one system to another, and a seed must play
// the same run on the phone as on the desktop.
std::mt19937& getRandomEngine();
void seedRandom(unsigned int seed);

// Uniform integer in [min, max], both included (the bounds may come in either order). Takes one
// number of the engine, more only when one falls in the short last stretch that would favour
// some results.
int randomInt(int min, int max);
// Uniform real in [min, max) (the bounds may come in either order; equal bounds give that value),
// from the top 24 bits of one number of the engine.
float randomReal(float min, float max);

} // namespace engine
