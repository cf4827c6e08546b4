/*
 * Decodes numbers and strings from a byte buffer by moving one cursor forward. Each read first
 * goes through take, which checks the remaining length and advances, so the bytes just claimed lie
 * directly before position. Once failed is set it stays set, and later reads no longer move the
 * cursor.
 */
#include "engine/skeleton/BinaryReader.h"

#include <cmath>
#include <cstring>

namespace engine {

bool BinaryReader::take(std::size_t count)
{
    // The subtraction cannot wrap because position never passes size, whereas position + count
    // could overflow for a huge count.
    if (failed || size - position < count) {
        failed = true;
        return false;
    }
    position += count;
    return true;
}

std::uint8_t BinaryReader::readU8()
{
    return take(1) ? data[position - 1] : 0;
}

std::uint16_t BinaryReader::readU16()
{
    if (!take(2)) {
        return 0;
    }
    const std::uint8_t* p = data + position - 2;
    // The low byte comes first: 0x34, 0x12 give 0x1234 whatever the host's byte order.
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t BinaryReader::readU32()
{
    if (!take(4)) {
        return 0;
    }
    const std::uint8_t* p = data + position - 4;
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

float BinaryReader::readF32()
{
    const std::uint32_t bits = readU32();
    float value = 0.0f;
    static_assert(sizeof(value) == sizeof(bits), "f32 is four bytes");
    std::memcpy(&value, &bits, sizeof(value));
    if (!std::isfinite(value)) {
        failed = true;
        return 0.0f;
    }
    return value;
}

std::string BinaryReader::readString()
{
    const std::size_t length = readU16();
    if (!take(length)) {
        return {};
    }
    return std::string(reinterpret_cast<const char*>(data + position - length), length);
}

bool BinaryReader::expectBytes(const char* expected, std::size_t count)
{
    if (!take(count) || std::memcmp(data + position - count, expected, count) != 0) {
        failed = true;
        return false;
    }
    return true;
}

} // namespace engine
