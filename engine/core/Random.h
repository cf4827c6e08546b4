#pragma once

#include <random>

namespace engine {

// The one Mersenne-twister engine every random draw in the game goes through, so a seeded run
// repeats exactly.
std::mt19937& getRandomEngine();
void seedRandom(unsigned int seed);

// Uniform integer in [min, max], both included.
int randomInt(int min, int max);
// Uniform real in [min, max).
float randomReal(float min, float max);

} // namespace engine
