#pragma once

#include <cstdint>
#include <string>

// The text forms of the values the game stores, and their lenient readers: a text that is not a
// number reads as 0, digits followed by anything else read as the digits, numbers beyond the
// type's range read as its limit.
namespace storedtext {

std::string fromInteger(std::int64_t value);
// General format, six significant digits, no trailing zeros: 0.5, 1, 0.3.
std::string fromFloat(float value);
std::string fromBool(bool value);

std::int64_t toInteger64(const std::string& text);
int toInteger(const std::string& text);
float toFloat(const std::string& text);
// True exactly when the text reads as the integer 1.
bool toBool(const std::string& text);

} // namespace storedtext
