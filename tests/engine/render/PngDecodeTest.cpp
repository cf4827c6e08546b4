/*
 * Builds PNG files byte by byte and checks what Image::decodeFile makes of them. A PngFile
 * describes the layout and samples, bytes() packs them into rows, wraps those in stored deflate
 * blocks and adds the chunks, and the fixture writes the result to a temporary folder for the
 * decoder. The cases cover sample layouts, files that must be refused, and the "Resolution" text.
 * The last test draws a picture stored at half its resolution and checks its size on screen.
 */
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "tests/support/OffscreenFixture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

using engine::Color4B;
using engine::Image;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PNG file put together byte by byte (stored deflate blocks), so that every kind of file the
// decoder meets can be made: colour types, bit depths, palettes, transparency, interlacing.
struct PngFile {
    // Nothing is checked here. The samples may be filled in later, but there must be width *
    // height * channels of them before bytes() runs, since it indexes them without a bounds check.
    PngFile(int width_, int height_, std::uint8_t bitDepth_, std::uint8_t colorType_, bool interlaced_,
            std::vector<std::uint16_t> samples_, Bytes palette_ = {}, Bytes transparency_ = {}, std::string resolution_ = {})
        : width(width_), height(height_), bitDepth(bitDepth_), colorType(colorType_), interlaced(interlaced_),
          samples(std::move(samples_)), palette(std::move(palette_)), transparency(std::move(transparency_)),
          resolution(std::move(resolution_))
    {
    }

    int width;
    int height;
    std::uint8_t bitDepth;
    std::uint8_t colorType;
    bool interlaced;
    // Width * height * channels sample values, rows from the top.
    std::vector<std::uint16_t> samples;
    Bytes palette;          // RGB triples
    // With a palette this holds one alpha byte per entry, and entries past its end are opaque: {0,
    // 128} covers the first two. For grey and RGB it holds one key colour, two bytes per channel
    // with the high byte first.
    Bytes transparency;     // the tRNS chunk as stored
    std::string resolution; // the "Resolution" text, none when empty

    // A palette picture stores one index per pixel and so counts as one channel, like grey. The
    // default stands for colour type 6, RGBA.
    int channels() const
    {
        switch (colorType) {
        case 0: case 3: return 1;
        case 4: return 2;
        case 2: return 3;
        default: return 4;
        }
    }

    Bytes bytes() const;
};

// The CRC-32 that PNG uses, taken bit by bit over the data from the given offset to the end.
std::uint32_t crcOf(const Bytes& data, std::size_t from)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i) {
        crc ^= data[i];
        // The subtraction turns the lowest bit into a mask of all ones or all zeros, so the
        // polynomial is applied just when that bit is set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores its numbers with the high byte first, so the shifts run from 24 down to 0.
void putWord(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(Bytes& out, const char* type, const Bytes& data)
{
    putWord(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so its start is noted after
    // the length is written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putWord(out, crcOf(out, start));
}

// Wraps the rows as a zlib stream without compressing them, which spares the tests a compressor.
// Each block holds at most 65535 bytes, the most a 16-bit length can tell.
Bytes storedZlib(const Bytes& raw)
{
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // The loop body runs at least once, so a picture without pixels still gets its one final,
    // empty block.
    do {
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        // Bit 0 marks the last block and the two bits above it are 0 for stored data; the rest of
        // the byte is padding.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<std::uint8_t>(length));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        // The length is followed by its complement, both with the low byte first, unlike the
        // numbers of PNG itself. A decoder rejects the block when the two disagree.
        out.push_back(static_cast<std::uint8_t>(~length));
        out.push_back(static_cast<std::uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
    } while (at < raw.size());
    // Adler-32 over the unpacked bytes: a sums the bytes, b sums the values of a, and both are
    // kept below 65521. It ends the stream with the high byte first.
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : raw) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    putWord(out, (b << 16) | a);
    return out;
}

Bytes PngFile::bytes() const
{
    struct Pass {
        int x, y, dx, dy;
    };
    // Each pass gives the first column and row and the steps between pixels. The seven entries are
    // PNG's interlacing; a plain picture is one pass over every pixel.
    const std::vector<Pass> passes = interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                                                : std::vector<Pass>{{0, 0, 1, 1}};
    Bytes raw;
    for (const Pass& pass : passes) {
        // A pass without pixels must add nothing, not even a filter byte. In a 5 x 3 picture the
        // third pass starts at row 4 and is skipped.
        if (pass.x >= width || pass.y >= height) continue;
        for (int y = pass.y; y < height; y += pass.dy) {
            raw.push_back(0); // no filter
            int bits = 0;
            std::uint32_t pending = 0;
            for (int x = pass.x; x < width; x += pass.dx) {
                for (int c = 0; c < channels(); ++c) {
                    const std::uint16_t sample = samples[static_cast<std::size_t>((y * width + x) * channels() + c)];
                    // Samples are packed from the high bits down. At 2 bits, the indices 0, 1, 2,
                    // 3 make 00011011, or 0x1B. Older bits may run off the top of the word, since
                    // they are already written.
                    pending = (pending << bitDepth) | sample;
                    bits += bitDepth;
                    while (bits >= 8) {
                        bits -= 8;
                        raw.push_back(static_cast<std::uint8_t>(pending >> bits));
                    }
                }
            }
            // Each row starts on a new byte, so leftover bits move to the top: five 1-bit samples
            // 0, 1, 0, 1, 0 end as 01010000.
            if (bits > 0) raw.push_back(static_cast<std::uint8_t>(pending << (8 - bits)));
        }
    }
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putWord(header, static_cast<std::uint32_t>(width));
    putWord(header, static_cast<std::uint32_t>(height));
    // After depth and colour type come the compression and filter methods, both 0 as PNG defines
    // no others, and the interlace flag.
    header.insert(header.end(), {bitDepth, colorType, 0, 0, static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    putChunk(out, "IHDR", header);
    // The order matters: PNG wants the palette before the transparency, and both before the
    // pixels.
    if (!palette.empty()) putChunk(out, "PLTE", palette);
    if (!transparency.empty()) putChunk(out, "tRNS", transparency);
    if (!resolution.empty()) {
        // The zero byte separates the keyword from its text.
        Bytes text{'R', 'e', 's', 'o', 'l', 'u', 't', 'i', 'o', 'n', 0};
        text.insert(text.end(), resolution.begin(), resolution.end());
        putChunk(out, "tEXt", text);
    }
    putChunk(out, "IDAT", storedZlib(raw));
    putChunk(out, "IEND", {});
    return out;
}

// The colours the cases draw, one per pixel of the 5 x 3 picture.
Color4B expectedColour(int x, int y)
{
    // For x up to 4 and y up to 2 all four channels stay within a byte, for example red up to 160
    // and alpha down to 135. Each pixel gets its own colour, so a swapped row or column shows.
    return {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(100 * y), static_cast<std::uint8_t>(200 - 30 * x),
            static_cast<std::uint8_t>(255 - 60 * y)};
}

// Samples of the picture in a layout: `sample(x, y, channel)` for every pixel and channel.
template <class Sample> std::vector<std::uint16_t> samplesOf(int channels, Sample sample)
{
    // The order of rows, then pixels, then channels is the one bytes() indexes by.
    std::vector<std::uint16_t> samples;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            for (int c = 0; c < channels; ++c) samples.push_back(static_cast<std::uint16_t>(sample(x, y, c)));
        }
    }
    return samples;
}

int channelOf(const Color4B& colour, int channel)
{
    const std::array<std::uint8_t, 4> values{colour.r, colour.g, colour.b, colour.a};
    return values[static_cast<std::size_t>(channel)];
}

class PngDecodeTest : public testing::Test {
protected:
    std::string write(const std::string& name, const Bytes& bytes) const
    {
        const std::string path = folder.file(name);
        // The temporary stream closes with this statement, so the file is complete when its path
        // is returned. A file of the same name is replaced.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    testsupport::TempDirectory folder;
};

} // namespace

TEST_F(PngDecodeTest, EveryKindOfPngDecodesToEightBitRgba)
{
    struct Case {
        const char* name;
        PngFile file;
        // What pixel (x, y) decodes to.
        Color4B (*expected)(int x, int y);
    };
    // Layouts with fewer channels use this too: RGB stops before alpha, and grey takes just the
    // red value.
    const auto rgba = [](int x, int y, int c) { return channelOf(expectedColour(x, y), c); };
    const auto opaque = [](int x, int y) { Color4B c = expectedColour(x, y); c.a = 255; return c; };
    const auto grey = [](int x, int y) {
        const std::uint8_t v = expectedColour(x, y).r;
        return Color4B{v, v, v, 255};
    };
    const auto greyWithAlpha = [](int x, int y) {
        const std::uint8_t v = expectedColour(x, y).r;
        return Color4B{v, v, v, expectedColour(x, y).a};
    };
    // Pixel x of a palette picture is entry x % 4; entries 0 and 1 are partly transparent.
    const Bytes palette{10, 20, 30, 40, 50, 60, 70, 80, 90, 200, 210, 220};
    const auto fromPalette = [](int x, int) {
        const Color4B entries[] = {{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90, 255}, {200, 210, 220, 255}};
        return entries[x % 4];
    };
    // Keyed transparency: the pixels of the key colour (x = 2 here) become clear.
    const auto keyedSamples = samplesOf(3, [](int x, int y, int c) { return x == 2 ? 7 : channelOf(expectedColour(x, y), c); });
    // Only the alpha changes at the key colour; the pixel keeps its 7, 7, 7.
    const auto keyedExpected = [](int x, int y) { return x == 2 ? Color4B{7, 7, 7, 0} : Color4B{expectedColour(x, y).r, expectedColour(x, y).g, expectedColour(x, y).b, 255}; };

    // The 16-bit samples end in 255 to tell dropping from rounding: 0 is stored as 255, which
    // rounding to 8 bits would turn into 1. Small grey depths stretch to the full range, so a
    // 4-bit value is multiplied by 17 and 15 would give 255.
    const std::vector<Case> cases = {
        {"rgba 8", {5, 3, 8, 6, false, samplesOf(4, rgba), {}, {}}, [](int x, int y) { return expectedColour(x, y); }},
        {"rgb 8", {5, 3, 8, 2, false, samplesOf(3, rgba), {}, {}}, opaque},
        {"rgba 16, low bytes dropped", {5, 3, 16, 6, false, samplesOf(4, [&](int x, int y, int c) { return rgba(x, y, c) * 256 + 255; }), {}, {}},
         [](int x, int y) { return expectedColour(x, y); }},
        {"grey 8", {5, 3, 8, 0, false, samplesOf(1, rgba), {}, {}}, grey},
        {"grey and alpha 8", {5, 3, 8, 4, false, samplesOf(2, [&](int x, int y, int c) { return rgba(x, y, c == 0 ? 0 : 3); }), {}, {}},
         greyWithAlpha},
        {"grey 1", {5, 3, 1, 0, false, samplesOf(1, [](int x, int, int) { return x % 2; }), {}, {}},
         [](int x, int) { const std::uint8_t v = x % 2 ? 255 : 0; return Color4B{v, v, v, 255}; }},
        {"grey 4", {5, 3, 4, 0, false, samplesOf(1, [](int x, int y, int) { return x + 5 * y; }), {}, {}},
         [](int x, int y) { const auto v = static_cast<std::uint8_t>(17 * (x + 5 * y)); return Color4B{v, v, v, 255}; }},
        {"palette 8 with transparency", {5, 3, 8, 3, false, samplesOf(1, [](int x, int, int) { return x % 4; }), palette, {0, 128}}, fromPalette},
        {"palette 2 with transparency", {5, 3, 2, 3, false, samplesOf(1, [](int x, int, int) { return x % 4; }), palette, {0, 128}}, fromPalette},
        {"rgb 8 with a key colour", {5, 3, 8, 2, false, keyedSamples, {}, {0, 7, 0, 7, 0, 7}}, keyedExpected},
        {"grey 8 with a key colour", {5, 3, 8, 0, false, samplesOf(1, [](int x, int, int) { return x == 2 ? 9 : 60; }), {}, {0, 9}},
         [](int x, int) { return x == 2 ? Color4B{9, 9, 9, 0} : Color4B{60, 60, 60, 255}; }},
        {"rgba 8 interlaced", {5, 3, 8, 6, true, samplesOf(4, rgba), {}, {}}, [](int x, int y) { return expectedColour(x, y); }},
        {"palette 4 interlaced", {5, 3, 4, 3, true, samplesOf(1, [](int x, int, int) { return x % 4; }), palette, {0, 128}}, fromPalette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Image> image = Image::decodeFile(write("picture.png", c.file.bytes()));
        ASSERT_TRUE(image.has_value());
        // A wrong size ends the test here, before getPixel is asked for places the picture may not
        // have.
        ASSERT_EQ(image->width, 5);
        ASSERT_EQ(image->height, 3);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 5; ++x) EXPECT_EQ(image->getPixel(x, y), c.expected(x, y)) << "at " << x << ", " << y;
        }
    }
}

TEST_F(PngDecodeTest, BrokenOrOversizedFilesDecodeToNothing)
{
    const PngFile good{5, 3, 8, 6, false, samplesOf(4, [](int x, int y, int c) { return channelOf(expectedColour(x, y), c); }), {}, {}};
    const Bytes whole = good.bytes();
    ASSERT_TRUE(Image::decodeFile(write("good.png", whole)).has_value());

    Bytes wrongChecksum = whole;
    // The signature takes 8 bytes, the length and type 4 each and the header data 13, so byte 29
    // is the first of the checksum.
    wrongChecksum[29] ^= 0x01; // inside the header chunk's checksum
    PngFile tooWide = good;
    tooWide.width = 20000;
    // The samples have to grow with the width, because bytes() reads one for every pixel. At 20000
    // x 3 the picture has just 60000 pixels, so its width is what gets it refused.
    tooWide.samples.assign(static_cast<std::size_t>(tooWide.width * tooWide.height * 4), 0);
    PngFile empty = good;
    empty.width = 0;
    empty.samples.clear();
    // One pixel more than 4096 x 4096, at one bit a pixel: a 2 MB file for 64 MB of pixels.
    const PngFile tooManyPixels{16384, 1025, 1, 0, false, std::vector<std::uint16_t>(16384u * 1025u, 0), {}, {}};
    const Bytes gif{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255,
                    0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B};
    // The last 40 bytes of the good file are the 12 of the end chunk, the chunk checksum, the
    // Adler sum and 20 bytes of pixels, so the cut falls inside the picture data.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"cut inside the pixels", Bytes(whole.begin(), whole.end() - 40)},
        {"only the signature", Bytes(whole.begin(), whole.begin() + 8)},
        {"a wrong header checksum", wrongChecksum},
        {"wider than any device takes", tooWide.bytes()},
        {"no pixels wide", empty.bytes()},
        {"more pixels than the game takes", tooManyPixels.bytes()},
        {"another format than PNG", gif},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Image::decodeFile(write("broken.png", c.bytes)).has_value());
    }
}

TEST_F(PngDecodeTest, AFileTellsTheShareOfItsFolderResolutionItIsStoredAt)
{
    // A text that is no number, has something after the number, or lies outside the accepted range
    // counts as 1, and the picture still decodes. The cases show 0.25 accepted and 0.01 refused,
    // and nothing above 1 taken.
    const struct {
        const char* text;
        float resolution;
    } cases[] = {
        {"", 1.0f},      {"0.5", 0.5f},   {"0.25", 0.25f}, {"1", 1.0f},   {"2", 1.0f},
        {"0", 1.0f},     {"0.01", 1.0f},  {"-0.5", 1.0f},  {"half", 1.0f}, {"0.5x", 1.0f},
        {"nan", 1.0f},   {"inf", 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PngFile file{5, 3, 8, 6, false, samplesOf(4, [](int, int, int) { return 200; }), {}, {}, c.text};
        const std::optional<Image> image = Image::decodeFile(write("picture.png", file.bytes()));
        ASSERT_TRUE(image.has_value());
        // The shares 0.25, 0.5 and 1 are exact in binary, so they can be compared without a
        // margin.
        EXPECT_EQ(image->resolution, c.resolution);
    }
}

namespace {

class StoredResolutionDrawTest : public testsupport::OffscreenFixture {};

} // namespace

TEST_F(StoredResolutionDrawTest, APictureStoredAtHalfItsResolutionDrawsAtItsFullSize)
{
    // 20 x 12 pixels standing for 40 x 24 points: green left of the middle, blue right of it.
    PngFile file{20, 12, 8, 2, false, {}, {}, {}, "0.5"};
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 20; ++x) {
            const std::uint16_t green = x < 10 ? 255 : 0;
            // The samples go in after construction, so bytes() may be called only once this loop
            // is done.
            file.samples.insert(file.samples.end(), {0, green, static_cast<std::uint16_t>(255 - green)});
        }
    }
    const Bytes bytes = file.bytes();
    std::ofstream(assets / "soft.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    engine::Sprite* const sprite = engine::Sprite::create("soft.png");
    ASSERT_NE(sprite, nullptr);
    // 20 / 0.5 is 40 and 12 / 0.5 is 24: sizes are told in points of the full picture, not in
    // stored pixels.
    EXPECT_EQ(sprite->getContentSize(), engine::Size(40, 24));
    EXPECT_EQ(sprite->getTexture()->getContentSize(), engine::Size(40, 24));
    engine::Scene* const scene = engine::Scene::create();
    // With its lower left corner as anchor, the sprite covers x from 100 to 140 and y from 100 to
    // 124.
    sprite->setAnchorPoint({0.0f, 0.0f});
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    const Image frame = drawFrame(*scene);
    EXPECT_EQ(testsupport::pixelFromBottom(frame, 101, 101), Color4B(0, 255, 0, 255));
    // This point is near the far corner and would be black if the picture were drawn at its stored
    // 20 x 12. The two after it lie just past the right and top edges and must stay black.
    EXPECT_EQ(testsupport::pixelFromBottom(frame, 138, 122), Color4B(0, 0, 255, 255));
    EXPECT_EQ(testsupport::pixelFromBottom(frame, 141, 110), Color4B(0, 0, 0, 255));
    EXPECT_EQ(testsupport::pixelFromBottom(frame, 120, 125), Color4B(0, 0, 0, 255));
}
