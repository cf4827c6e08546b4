#include "engine/core/Random.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

constexpr std::uint64_t ENGINE_RANGE = std::uint64_t{1} << 32;
constexpr float TWO_TO_MINUS_24 = 1.0f / 16777216.0f;

std::uint32_t nextNumber()
{
    return static_cast<std::uint32_t>(getRandomEngine()());
}

} // namespace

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
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // The numbers at and above the last whole multiple of the span are drawn again.
    const std::uint64_t limit = ENGINE_RANGE - ENGINE_RANGE % span;
    std::uint64_t number = nextNumber();
    while (number >= limit) number = nextNumber();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(number % span));
}

float randomReal(float min, float max)
{
    if (min == max) return min;
    if (min > max) std::swap(min, max);
    const float share = static_cast<float>(nextNumber() >> 8) * TWO_TO_MINUS_24;
    const float value = min + (max - min) * share;
    // Rounding may carry a share just below 1 up to the top bound, which is not drawn.
    return value < max ? value : std::nextafter(max, min);
}

} // namespace engine
