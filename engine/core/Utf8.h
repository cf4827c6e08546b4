#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 as the game reads it from outside (names from the host, stored text): a character is
// well-formed only in its shortest form, outside the surrogates and at most U+10FFFF. A byte that
// starts no well-formed character counts as a character of its own, so walking never stalls and a
// cut never lands inside a well-formed character.
namespace engine::utf8 {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

struct Decoded {
    char32_t codePoint = REPLACEMENT_CHARACTER;
    // Bytes taken from the text: 1 to 4 for a well-formed character, 1 for a broken byte.
    std::size_t length = 0;
    bool valid = false;
};

// The character that starts at byte `at` (which must be inside the text).
Decoded decodeAt(std::string_view text, std::size_t at);

// Bytes of the character that starts at `at`: what decodeAt takes.
inline std::size_t characterLength(std::string_view text, std::size_t at) { return decodeAt(text, at).length; }

// The longest start of the text of at most `length` bytes that ends between two characters.
std::size_t wholeCharactersIn(std::string_view text, std::size_t length);

// Appends the character in UTF-8 (a code point from decodeAt or a constant).
void append(std::string& out, char32_t codePoint);

} // namespace engine::utf8
