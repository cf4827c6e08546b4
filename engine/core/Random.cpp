#include "engine/core/Random.h"

#include <utility>

namespace engine {

std::mt19937& getRandomEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

void seedRandom(unsigned int seed)
{
    getRandomEngine().seed(seed);
}

int randomInt(int min, int max)
{
    if (min > max) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(getRandomEngine());
}

float randomReal(float min, float max)
{
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    return std::uniform_real_distribution<float>(min, max)(getRandomEngine());
}

} // namespace engine
