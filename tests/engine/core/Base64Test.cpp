/*
 * Checks Base64 encoding and decoding against each other, against known pairs and against
 * malformed input, which the decoder reports as an empty optional.
 */
#include "engine/core/Base64.h"

#include <gtest/gtest.h>

using engine::decodeBase64;
using engine::encodeBase64;

TEST(Base64, EveryByteValueRoundTrips)
{
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // Prefixes of 0 to 256 bytes cover the three possible padding lengths as well as zero bytes
    // and bytes above 127.
    for (std::size_t length = 0; length <= all.size(); length += 1) {
        const std::string bytes = all.substr(0, length);
        const auto decoded = decodeBase64(encodeBase64(bytes));
        ASSERT_TRUE(decoded.has_value()) << length;
        EXPECT_EQ(*decoded, bytes) << length;
    }
}

TEST(Base64, MatchesTheStandardVectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}};
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(encodeBase64(plain), encoded);
        // The fallback turns a refused text into a plain mismatch.
        EXPECT_EQ(decodeBase64(encoded).value_or("?"), plain);
    }
    // The length is given because a C string would end at the first zero.
    EXPECT_EQ(encodeBase64(std::string("\0\0", 2)), "AAA=");
}

TEST(Base64, RejectsMalformedText)
{
    // In order: wrong length, too much padding, data after padding, a foreign character, leading
    // padding.
    for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "=Zm9"}) {
        EXPECT_FALSE(decodeBase64(bad).has_value()) << bad;
    }
}
