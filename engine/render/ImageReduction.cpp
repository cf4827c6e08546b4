#include "engine/render/ImageReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Densities come as floats: a size this little over a whole number of pixels is that number.
constexpr double SIZE_TOLERANCE = 1e-3;
// Sums kept for each new pixel: red, green and blue weighted by opacity, the weights they took,
// and the opacity.
constexpr std::size_t SUMS = 5;
// Every colour also counts by this much, as if a shade opaque: a stretch of fully transparent
// pixels keeps its plain average colour, and next to anything visible it weighs nothing.
constexpr float COLOUR_FLOOR = 1.0f / 256.0f;

// The old pixels one new pixel covers along a side, from `first` on; their weights sum to 1.
struct Span {
    int first = 0;
    int count = 0;
    std::size_t weightsAt = 0;
};

struct Coverage {
    std::vector<Span> spans;
    std::vector<float> weights;
};

// New pixel i of `to` covers old pixels [i * from / to, (i + 1) * from / to) of `from`.
Coverage coverageOf(int from, int to)
{
    Coverage coverage;
    const double step = static_cast<double>(from) / static_cast<double>(to);
    for (int i = 0; i < to; ++i) {
        const double start = static_cast<double>(i) * step;
        const double end = std::min(static_cast<double>(i + 1) * step, static_cast<double>(from));
        Span span;
        span.first = static_cast<int>(std::floor(start));
        span.count = std::min(from, static_cast<int>(std::ceil(end))) - span.first;
        span.weightsAt = coverage.weights.size();
        for (int k = span.first; k < span.first + span.count; ++k) {
            const double covered = std::min(end, k + 1.0) - std::max(start, static_cast<double>(k));
            coverage.weights.push_back(static_cast<float>(covered / step));
        }
        coverage.spans.push_back(span);
    }
    return coverage;
}

// One row of old pixels summed along x into each new pixel's sums.
void sumRow(const std::uint8_t* row, const Coverage& across, float* sums)
{
    for (const Span& span : across.spans) {
        const std::uint8_t* pixel = row + 4 * static_cast<std::size_t>(span.first);
        const float* weight = across.weights.data() + span.weightsAt;
        float red = 0.0f, green = 0.0f, blue = 0.0f, colourWeight = 0.0f, opacity = 0.0f;
        for (int n = 0; n < span.count; ++n, pixel += 4, ++weight) {
            const float alpha = static_cast<float>(pixel[3]);
            const float counted = *weight * (alpha + COLOUR_FLOOR);
            red += counted * static_cast<float>(pixel[0]);
            green += counted * static_cast<float>(pixel[1]);
            blue += counted * static_cast<float>(pixel[2]);
            colourWeight += counted;
            opacity += *weight * alpha;
        }
        sums[0] = red;
        sums[1] = green;
        sums[2] = blue;
        sums[3] = colourWeight;
        sums[4] = opacity;
        sums += SUMS;
    }
}

// Rounds a value of 0 to 255 (or a hair outside) to the nearest byte.
std::uint8_t toByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
}

void writePixel(const float* sum, std::uint8_t* pixel)
{
    const float toColour = 1.0f / sum[3];
    for (int c = 0; c < 3; ++c) pixel[c] = toByte(sum[c] * toColour);
    pixel[3] = toByte(sum[4]);
}

} // namespace

Image reduceImage(const Image& image, int width, int height)
{
    if (!image.isValid() || width < 1 || height < 1 || width > image.width || height > image.height) return Image{};
    const Coverage across = coverageOf(image.width, width);
    const Coverage down = coverageOf(image.height, height);
    Image reduced;
    reduced.width = width;
    reduced.height = height;
    reduced.resolution = image.resolution;
    reduced.fileWidth = image.getFileWidth();
    reduced.fileHeight = image.getFileHeight();
    reduced.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);

    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4u;
    std::vector<float> rowSums(SUMS * static_cast<std::size_t>(width));
    std::vector<float> sums(rowSums.size());
    // Neighbouring new rows share the old row between them: it is summed once.
    int summedRow = -1;
    for (int j = 0; j < height; ++j) {
        std::fill(sums.begin(), sums.end(), 0.0f);
        const Span& span = down.spans[static_cast<std::size_t>(j)];
        for (int n = 0; n < span.count; ++n) {
            const int row = span.first + n;
            if (row != summedRow) {
                sumRow(image.rgba.data() + rowBytes * static_cast<std::size_t>(row), across, rowSums.data());
                summedRow = row;
            }
            const float weight = down.weights[span.weightsAt + static_cast<std::size_t>(n)];
            for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += weight * rowSums[k];
        }
        std::uint8_t* const out = reduced.rgba.data() + static_cast<std::size_t>(j) * static_cast<std::size_t>(width) * 4u;
        for (std::size_t i = 0; i < static_cast<std::size_t>(width); ++i) writePixel(&sums[SUMS * i], out + 4 * i);
    }
    return reduced;
}

Image reduceToResolution(Image image, float share)
{
    const double scale = static_cast<double>(share) / static_cast<double>(image.resolution);
    if (!image.isValid() || !(share > 0.0f) || !(scale < 1.0)) return image;
    // Sides count from the file's size, so a picture already reduced is not reduced twice over.
    const auto side = [scale](int filePixels, int stored) {
        const int wanted = static_cast<int>(std::ceil(static_cast<double>(filePixels) * scale - SIZE_TOLERANCE));
        return std::clamp(wanted, 1, stored);
    };
    const int width = side(image.getFileWidth(), image.width);
    const int height = side(image.getFileHeight(), image.height);
    if (width == image.width && height == image.height) return image;
    return reduceImage(image, width, height);
}

} // namespace engine
