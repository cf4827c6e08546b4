#include "engine/skeleton/SkeletonCurve.h"

#include <gtest/gtest.h>

#include <vector>

using engine::SkeletonCurve;

namespace {

SkeletonCurve bezier(float cx1, float cy1, float cx2, float cy2)
{
    SkeletonCurve curve;
    curve.type = SkeletonCurve::Type::Bezier;
    curve.cx1 = cx1;
    curve.cy1 = cy1;
    curve.cx2 = cx2;
    curve.cy2 = cy2;
    return curve;
}

// Many curves at many fractions, more than the remembered eases hold.
std::vector<SkeletonCurve> manyCurves()
{
    std::vector<SkeletonCurve> curves;
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) / 12.0f;
        curves.push_back(bezier(a, 0.1f + a, 1.0f - a, 0.9f - a / 2.0f));
    }
    return curves;
}

constexpr int FRACTIONS = 400;

float fractionAt(int step)
{
    return static_cast<float>(step) / static_cast<float>(FRACTIONS);
}

TEST(SkeletonCurveTest, BezierEasesRunFromStartToEndAndRiseWithTheirControls)
{
    const SkeletonCurve easeInOut = bezier(0.42f, 0.0f, 0.58f, 1.0f);
    EXPECT_NEAR(easeInOut.ease(0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(easeInOut.ease(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(easeInOut.ease(1.0f), 1.0f, 1e-5f);
    EXPECT_LT(easeInOut.ease(0.25f), 0.25f);
    EXPECT_GT(easeInOut.ease(0.75f), 0.75f);
    // Straight controls ease linearly.
    EXPECT_NEAR(bezier(1.0f / 3.0f, 1.0f / 3.0f, 2.0f / 3.0f, 2.0f / 3.0f).ease(0.3f), 0.3f, 1e-5f);

    SkeletonCurve stepped;
    stepped.type = SkeletonCurve::Type::Stepped;
    EXPECT_EQ(stepped.ease(0.7f), 0.0f);
    EXPECT_EQ(SkeletonCurve{}.ease(0.7f), 0.7f);
}

TEST(SkeletonCurveTest, AnEaseIsTheSameValueWhateverWasEasedBefore)
{
    const std::vector<SkeletonCurve> curves = manyCurves();
    std::vector<float> first;
    for (const SkeletonCurve& curve : curves) {
        for (int step = 0; step <= FRACTIONS; ++step) first.push_back(curve.ease(fractionAt(step)));
    }
    // Again in the opposite order, and each twice, so that some are remembered and some are not.
    for (std::size_t c = curves.size(); c-- > 0;) {
        for (int step = FRACTIONS; step >= 0; --step) {
            const float expected = first[c * (FRACTIONS + 1) + static_cast<std::size_t>(step)];
            EXPECT_EQ(curves[c].ease(fractionAt(step)), expected) << "curve " << c << " at " << fractionAt(step);
            EXPECT_EQ(curves[c].ease(fractionAt(step)), expected) << "curve " << c << " at " << fractionAt(step);
        }
    }
    // A curve that differs in one control only is eased by its own controls.
    const SkeletonCurve near = bezier(curves[3].cx1, curves[3].cy1, curves[3].cx2, curves[3].cy2 + 0.25f);
    EXPECT_NE(near.ease(0.5f), curves[3].ease(0.5f));
}

} // namespace
