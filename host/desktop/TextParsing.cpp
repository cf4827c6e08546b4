/*
 * Turns a script line into words and single words into numbers. The parsers answer nullopt for
 * text they can't take whole, so a caller can tell a bad number from zero.
 */
#include "host/desktop/TextParsing.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace desktop {

std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : line) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

std::optional<long long> parseCount(const std::string& text, long long max)
{
    // Eighteen digits reach at most 10^18 - 1, which a long long holds, so the loop can't overflow
    // before max is checked.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > max) return std::nullopt;
    return value;
}

std::optional<float> parseNumber(const std::string& text)
{
    if (text.empty()) return std::nullopt;
    // strtof also reads hexadecimal, "inf" and "nan"; a plain decimal is all a script needs.
    for (const char c : text) {
        const bool allowed = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
        if (!allowed) return std::nullopt;
    }
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it can't use: "1-2" passes the loop above but leaves end
    // at the minus.
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

} // namespace desktop
