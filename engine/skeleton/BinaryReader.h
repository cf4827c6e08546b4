#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Reads little-endian values from a byte buffer it does not own. Reading past the end, or a float
// that is not finite, marks the reader failed; a failed reader returns zeros and empty strings, so
// parsing code can read a whole record and test `ok()` once.
class BinaryReader {
public:
    BinaryReader(const std::uint8_t* bytes, std::size_t byteCount) : data(bytes), size(byteCount) {}

    std::uint8_t readU8();
    std::uint16_t readU16();
    std::uint32_t readU32();
    // Non-finite values fail the reader.
    float readF32();
    // A u16 byte length, then that many bytes.
    std::string readString();
    // Consumes `count` bytes and compares them with `expected`.
    bool expectBytes(const char* expected, std::size_t count);

    bool ok() const { return !failed; }
    bool atEnd() const { return position == size; }
    void fail() { failed = true; }

private:
    bool take(std::size_t count);

    const std::uint8_t* data;
    std::size_t size;
    std::size_t position = 0;
    bool failed = false;
};

} // namespace engine
