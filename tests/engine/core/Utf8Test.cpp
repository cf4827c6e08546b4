/*
 * Checks the UTF-8 decoder and encoder in three ways: a table of single sequences run through
 * decodeAt, a round trip from append back into decodeAt, and a sweep of byte limits through
 * wholeCharactersIn. A malformed sequence must yield the replacement character with length 1, so a
 * reader can step one byte ahead and try again. The tests share no state.
 */
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Sequence {
    const char* name;
    std::string bytes;
    bool valid;
    char32_t codePoint;
    std::size_t length;
};

// The rows sit on the edges of the encoding: F4 8F BF BF is the highest code point, and the next
// sequence, F4 90 80 80, must fail. The last row splits its literal because the A would otherwise
// be read as part of the hex escape.
const Sequence SEQUENCES[] = {
    {"ascii", "A", true, 'A', 1},
    {"two bytes", "\xC3\xAB", true, 0xEB, 2},
    {"three bytes", "\xE2\x98\x83", true, 0x2603, 3},
    {"four bytes", "\xF0\x9F\x98\x80", true, 0x1F600, 4},
    {"highest", "\xF4\x8F\xBF\xBF", true, 0x10FFFF, 4},
    {"non-character is still a character", "\xEF\xBF\xBF", true, 0xFFFF, 3},
    {"past the highest", "\xF4\x90\x80\x80", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"overlong two", "\xC0\xAF", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"overlong three", "\xE0\x80\xAF", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"overlong four", "\xF0\x80\x80\xAF", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"high surrogate", "\xED\xA0\x80", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"low surrogate", "\xED\xB0\x80", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"lone continuation", "\x80", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"five-byte lead", "\xF8\x88\x80\x80\x80", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"cut short", "\xE2\x98", false, utf8::REPLACEMENT_CHARACTER, 1},
    {"continuation missing", "\xE2" "A\x83", false, utf8::REPLACEMENT_CHARACTER, 1},
};

} // namespace

TEST(Utf8, DecodesOnlyWellFormedShortestSequences)
{
    for (const Sequence& s : SEQUENCES) {
        const utf8::Decoded decoded = utf8::decodeAt(s.bytes, 0);
        EXPECT_EQ(decoded.valid, s.valid) << s.name;
        EXPECT_EQ(decoded.codePoint, s.codePoint) << s.name;
        EXPECT_EQ(decoded.length, s.length) << s.name;
    }
}

TEST(Utf8, AppendWritesWhatDecodeReads)
{
    // Values around the changes in encoded length: 0x7F takes one byte and 0x80 two, 0x7FF two and
    // 0x800 three, 0xFFFD three and 0x10000 four.
    for (const char32_t codePoint : {char32_t{0}, char32_t{0x7F}, char32_t{0x80}, char32_t{0x7FF}, char32_t{0x800},
                                     char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        utf8::append(text, codePoint);
        const utf8::Decoded decoded = utf8::decodeAt(text, 0);
        EXPECT_TRUE(decoded.valid) << codePoint;
        EXPECT_EQ(decoded.codePoint, codePoint);
        EXPECT_EQ(decoded.length, text.size());
    }
}

TEST(Utf8, WholeCharactersNeverCutAWellFormedCharacter)
{
    // Bytes 1 to 3 are one character and bytes 5 to 7 an encoded surrogate. Limits 2 and 3 fall
    // inside the character and drop back to 1, while limits 6 and 7 stand, since malformed bytes
    // count one by one. Limit 9 is past the end and gives 8.
    const std::string text = "a\xE2\x98\x83" "b\xED\xB0\x80";
    const std::size_t expected[] = {0, 1, 1, 1, 4, 5, 6, 7, 8, 8};
    for (std::size_t length = 0; length < std::size(expected); ++length) {
        EXPECT_EQ(utf8::wholeCharactersIn(text, length), expected[length]) << length;
    }
}
