/*
 * Makes the inputs of render tests: text files under the fixture's asset root, and pictures filled
 * pixel by pixel in memory. A picture of one colour is a quartered one given the same colour four
 * times, so one loop fills both kinds.
 */
#include "tests/support/OffscreenFixture.h"

#include <fstream>

namespace testsupport {

std::string OffscreenFixture::writeText(const std::string& name, const std::string& text) const
{
    const std::filesystem::path path = assets / name;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the name is returned.
    std::ofstream(path, std::ios::binary) << text;
    return name;
}

engine::Image solidImage(int width, int height, const engine::Color4B& color)
{
    return quarteredImage(width, height, color, color, color, color);
}

engine::Image quarteredImage(int width, int height, const engine::Color4B& bottomLeft, const engine::Color4B& bottomRight,
                             const engine::Color4B& topLeft, const engine::Color4B& topRight)
{
    engine::Image image;
    image.width = width;
    image.height = height;
    image.rgba.reserve(static_cast<std::size_t>(width * height * 4));
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // Row 0 is the top one. An odd middle row goes to the bottom half: a height of 5 gives
            // rows 0 and 1 to the top.
            const bool top = row < height / 2;
            const bool right = column >= width / 2;
            const engine::Color4B& c = top ? (right ? topRight : topLeft) : (right ? bottomRight : bottomLeft);
            image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return image;
}

} // namespace testsupport
