/*
 * Writes values as text and reads them back without ever reporting an error. Integer readers share
 * one 64-bit parse and narrow its result, while floats are parsed as double and narrowed
 * separately.
 */
#include "game/app/StoredText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace storedtext {

std::string fromInteger(std::int64_t value)
{
    return std::to_string(value);
}

std::string fromFloat(float value)
{
    char buffer[32];
    // Digits past the sixth are rounded away: 0.1234567 becomes 0.123457, and 1234567 becomes
    // 1.23457e+06.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string fromBool(bool value)
{
    return value ? "1" : "0";
}

std::int64_t toInteger64(const std::string& text)
{
    // strtoll skips leading blanks, stops at the first non-digit and clamps at the limits.
    return std::strtoll(text.c_str(), nullptr, 10);
}

int toInteger(const std::string& text)
{
    // Clamped before the cast, so "3000000000" reads as 2147483647 instead of wrapping to a
    // negative number.
    return static_cast<int>(std::clamp<std::int64_t>(toInteger64(text), std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

float toFloat(const std::string& text)
{
    const double value = std::strtod(text.c_str(), nullptr);
    constexpr double largest = std::numeric_limits<float>::max();
    // Casting a finite double beyond float's range is undefined, so "1e300" is turned into
    // infinity here. Infinity and NaN go through the plain cast.
    if (std::isfinite(value) && std::fabs(value) > largest) {
        constexpr float infinity = std::numeric_limits<float>::infinity();
        return value < 0 ? -infinity : infinity;
    }
    return static_cast<float>(value);
}

bool toBool(const std::string& text)
{
    return toInteger64(text) == 1;
}

} // namespace storedtext
