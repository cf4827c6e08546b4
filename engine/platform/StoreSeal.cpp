/*
 * Appends a hash of the text as a fixed-length trailing comment and later compares it with a hash
 * of everything before that comment.
 */
#include "engine/platform/StoreSeal.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>

namespace engine::StoreSeal {
namespace {

const std::string opening = "<!-- check ";
const std::string closing = " -->\n";
constexpr std::size_t digits = 16;

std::string checkValue(const std::string& text, std::size_t length)
{
    // FNV-1a over 64 bits: any single changed byte changes it.
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < length; ++i) {
        // Without the cast, bytes from 0x80 up could be sign-extended and alter the upper bits as
        // well.
        hash ^= static_cast<unsigned char>(text[i]);
        hash *= 1099511628211ULL;
    }
    char buffer[digits + 1];
    // Zero padding keeps every value at 16 digits, so check can find the seal by counting back
    // from the end.
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, hash);
    return buffer;
}

} // namespace

std::string seal(const std::string& text)
{
    return text + opening + checkValue(text, text.size()) + closing;
}

State check(const std::string& text)
{
    // 11 + 16 + 5 = 32 characters.
    const std::size_t sealLength = opening.size() + digits + closing.size();
    if (text.size() < sealLength) return State::UNSEALED;
    const std::size_t start = text.size() - sealLength;
    if (text.compare(start, opening.size(), opening) != 0 || text.compare(text.size() - closing.size(), closing.size(), closing) != 0) {
        return State::UNSEALED;
    }
    return text.compare(start + opening.size(), digits, checkValue(text, start)) == 0 ? State::SOUND : State::BROKEN;
}

} // namespace engine::StoreSeal
