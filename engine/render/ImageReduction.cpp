#include "engine/render/ImageReduction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// Densities come as floats: a size this little over a whole number of pixels is that number.
constexpr double SIZE_TOLERANCE = 1e-3;
// Sums kept for each new pixel: red, green and blue weighted by opacity, the opacity, and the
// plain red, green and blue.
constexpr std::size_t SUMS = 7;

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
void sumRow(const std::uint8_t* row, const Coverage& across, std::vector<float>& sums)
{
    for (std::size_t i = 0; i < across.spans.size(); ++i) {
        const Span& span = across.spans[i];
        float sum[SUMS] = {};
        for (int n = 0; n < span.count; ++n) {
            const std::uint8_t* const pixel = row + 4 * static_cast<std::size_t>(span.first + n);
            const float weight = across.weights[span.weightsAt + static_cast<std::size_t>(n)];
            const float opacity = weight * static_cast<float>(pixel[3]);
            for (int c = 0; c < 3; ++c) {
                sum[c] += opacity * static_cast<float>(pixel[c]);
                sum[4 + c] += weight * static_cast<float>(pixel[c]);
            }
            sum[3] += opacity;
        }
        std::copy(sum, sum + SUMS, sums.begin() + static_cast<std::ptrdiff_t>(SUMS * i));
    }
}

std::uint8_t toByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

void writePixel(const float* sum, std::uint8_t* pixel)
{
    pixel[3] = toByte(sum[3]);
    for (int c = 0; c < 3; ++c) pixel[c] = toByte(pixel[3] > 0 ? sum[c] / sum[3] : sum[4 + c]);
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
                sumRow(image.rgba.data() + rowBytes * static_cast<std::size_t>(row), across, rowSums);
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
