/*
 * Reads and writes UTF-8 by hand. decodeAt classifies the lead byte, gathers six bits from each
 * continuation byte and then checks the result; wholeCharactersIn repeats it through
 * characterLength to find a cut. append does the reverse and checks nothing, so the caller must
 * pass a valid code point.
 */
#include "engine/core/Utf8.h"

namespace engine::utf8 {
namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

} // namespace

Decoded decodeAt(std::string_view text, std::size_t at)
{
    // Length 1 even when several bytes were examined, so a walk tries again at the very next byte.
    const Decoded broken{REPLACEMENT_CHARACTER, 1, false};
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80u) return {lead, 1, true};
    std::size_t length = 0;
    char32_t codePoint = 0;
    // Smallest value that needs this length: C0 80 would give 0, below 0x80, and is refused as
    // overlong.
    char32_t least = 0;
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        codePoint = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        codePoint = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        codePoint = lead & 0x07u;
        least = 0x10000;
    } else {
        return broken;
    }
    // The subtraction cannot wrap, since at lies inside the text.
    if (text.size() - at < length) return broken;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!isContinuation(byte)) return broken;
        // E2 82 AC runs through 2, 130 and 8364, which is U+20AC.
        codePoint = (codePoint << 6) | (byte & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < least || surrogate || codePoint > 0x10FFFF) return broken;
    return {codePoint, length, true};
}

std::size_t wholeCharactersIn(std::string_view text, std::size_t length)
{
    if (length >= text.size()) return text.size();
    std::size_t end = 0;
    for (;;) {
        const std::size_t next = end + characterLength(text, end);
        // With "a" plus a three-byte character and a limit of 3, end reaches 1 and next is 4, so 1
        // is returned.
        if (next > length) return end;
        end = next;
    }
}

void append(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0u | (codePoint >> 6));
        out += static_cast<char>(0x80u | (codePoint & 0x3Fu));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0u | (codePoint >> 12));
        out += static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu));
        out += static_cast<char>(0x80u | (codePoint & 0x3Fu));
    } else {
        out += static_cast<char>(0xF0u | (codePoint >> 18));
        out += static_cast<char>(0x80u | ((codePoint >> 12) & 0x3Fu));
        out += static_cast<char>(0x80u | ((codePoint >> 6) & 0x3Fu));
        out += static_cast<char>(0x80u | (codePoint & 0x3Fu));
    }
}

} // namespace engine::utf8
