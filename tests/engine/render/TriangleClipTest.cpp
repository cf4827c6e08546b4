#include "engine/render/TriangleClip.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

float area(const std::vector<Vertex>& v, const std::vector<int>& indices)
{
    float total = 0.0f;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = v[static_cast<std::size_t>(indices[i])].position;
        const Vec2 b = v[static_cast<std::size_t>(indices[i + 1])].position;
        const Vec2 c = v[static_cast<std::size_t>(indices[i + 2])].position;
        total += std::fabs((b - a).cross(c - a)) * 0.5f;
    }
    return total;
}

} // namespace

TEST(TriangleClipTest, KeepsWhatLiesInsideAndInterpolatesTheCut)
{
    // A 100 x 100 square from (0, 0) whose colour and texture run from left to right.
    const Vertex square[4] = {{{0, 0}, {0, 0, 0, 255}, {0, 0}},
                              {{100, 0}, {200, 0, 0, 255}, {1, 0}},
                              {{0, 100}, {0, 0, 0, 255}, {0, 1}},
                              {{100, 100}, {200, 0, 0, 255}, {1, 1}}};
    const int indices[6] = {0, 1, 2, 2, 1, 3};
    const struct {
        Rect clip;
        float area;
    } cases[] = {
        {{-10, -10, 200, 200}, 10000}, // all inside
        {{50, 0, 100, 100}, 5000},     // the right half
        {{25, 25, 50, 50}, 2500},      // a window in the middle
        {{200, 0, 50, 50}, 0},         // nothing
    };
    for (const auto& c : cases) {
        std::vector<Vertex> out;
        std::vector<int> outIndices;
        clipTriangles(c.clip, square, indices, 6, out, outIndices);
        EXPECT_NEAR(area(out, outIndices), c.area, 0.01f);
        for (const Vertex& v : out) {
            EXPECT_TRUE(c.clip.containsPoint(v.position));
            // Colour and texture coordinate follow x along the cut edges.
            EXPECT_NEAR(v.texCoord.x, v.position.x / 100.0f, 1e-4f);
            EXPECT_NEAR(v.color.r, v.position.x * 2.0f, 1.0f);
        }
    }
}
