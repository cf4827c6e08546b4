#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// The words of a line, split at spaces and tabs.
std::vector<std::string> splitWords(const std::string& line);

// Whole-word number parsing: the entire text must be the number, nothing before or after it.
// A count is decimal digits only; a number is a finite decimal value.
std::optional<long long> parseCount(const std::string& text, long long max);
std::optional<float> parseNumber(const std::string& text);

} // namespace desktop
