/*
 * Checks how shapes are built and how bodies take hold of them, without a scene or any stepping.
 * The shape factories answer unusable input with null and the body factories pass that null on. A
 * shape keeps a link to its body, and that link decides whether another body may take it.
 */
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsShape.h"
#include "engine/platform/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace engine;

namespace {

class PhysicsShapeTest : public testing::Test {
protected:
    void TearDown() override { Director::getInstance().reset(); }
};

// Every ordered comparison with NaN is false, so a check such as `radius <= 0` lets it through; it
// needs cases apart from the zero and negative ones.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

struct RejectedCase {
    const char* name;
    // A function rather than a shape, since the parameters are built before the tests run and the
    // creation belongs inside the test.
    std::function<PhysicsShape*()> make;
};

class RejectedShapeTest : public PhysicsShapeTest, public testing::WithParamInterface<RejectedCase> {};

// Outlines come from data files: nonsense gives no shape rather than a broken simulation.
TEST_P(RejectedShapeTest, NonsenseGivesNoShape)
{
    EXPECT_EQ(GetParam().make(), nullptr);
}

// Each case spoils one input and keeps the others usable: the points on a line are enough in
// number but enclose no area, and the box with the NaN offset has a good size.
INSTANTIATE_TEST_SUITE_P(
    Inputs, RejectedShapeTest,
    testing::Values(
        RejectedCase{"PolygonOfTwoPoints", [] { return PhysicsShape::createPolygon({{0, 0}, {10, 0}}); }},
        RejectedCase{"PolygonOnALine", [] { return PhysicsShape::createPolygon({{0, 0}, {10, 0}, {20, 0}}); }},
        RejectedCase{"PolygonWithNaN", [] { return PhysicsShape::createPolygon({{0, 0}, {10, 0}, {NaN, 5}}); }},
        RejectedCase{"PolygonWithInfinity", [] { return PhysicsShape::createPolygon({{0, 0}, {INF, 0}, {0, 5}}); }},
        RejectedCase{"CircleOfNoRadius", [] { return PhysicsShape::createCircle(0.0f); }},
        RejectedCase{"CircleOfNegativeRadius", [] { return PhysicsShape::createCircle(-3.0f); }},
        RejectedCase{"BoxOfNoHeight", [] { return PhysicsShape::createBox({10, 0}); }},
        RejectedCase{"EdgeOfNegativeThickness",
                     [] { return PhysicsShape::createEdgeSegment({0, 0}, {10, 0}, {}, -1.0f); }},
        RejectedCase{"EdgeWithNaN", [] { return PhysicsShape::createEdgeSegment({0, NaN}, {10, 0}); }},
        RejectedCase{"NegativeDensity",
                     [] { return PhysicsShape::createCircle(5.0f, PhysicsMaterial{-0.1f, 0.5f, 0.5f}); }},
        RejectedCase{"OffsetWithNaN", [] { return PhysicsShape::createBox({10, 10}, {}, {NaN, 0}); }}),
    [](const testing::TestParamInfo<RejectedCase>& param) { return param.param.name; });

TEST_F(PhysicsShapeTest, PolygonIsTheConvexHullOfItsPointsMovedByTheOffset)
{
    // A square with a dent: the dent's point is not part of the hull.
    PhysicsShape* const shape =
        PhysicsShape::createPolygon({{0, 0}, {10, 0}, {10, 10}, {5, 8}, {0, 10}}, PhysicsMaterial{}, {100, 0});
    ASSERT_NE(shape, nullptr);
    // The dent (5, 8) lies 2 below the top edge at y = 10, so four of the five points remain; the
    // loop below relies on this count.
    ASSERT_EQ(shape->getPoints().size(), 4u);
    // Shoelace sum over the edges, with `% 4` closing the loop. Starting at (100, 0) the halves
    // are 0, 550, 50 and -500, which make 100; a clockwise hull would give -100.
    float area = 0.0f;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2& p = shape->getPoints()[i];
        const Vec2& q = shape->getPoints()[(i + 1) % 4];
        EXPECT_GE(p.x, 100.0f);
        area += p.cross(q) / 2.0f;
    }
    // Counter-clockwise, so the signed area is positive.
    EXPECT_FLOAT_EQ(area, 100.0f);
    EXPECT_FLOAT_EQ(shape->getArea(), 100.0f);
    EXPECT_EQ(shape->getCentroid(), (Vec2{105, 5}));
}

TEST_F(PhysicsShapeTest, DefaultMaterialWeighsTheShapesArea)
{
    PhysicsShape* const box = PhysicsShape::createBox({124, 148});
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getMaterial().density, 0.1f);
    EXPECT_FLOAT_EQ(box->getMaterial().restitution, 0.5f);
    EXPECT_FLOAT_EQ(box->getMaterial().friction, 0.5f);
    // 124 * 148 is 18352, so the mass is 1835.2: density counts per square unit, with no other
    // scale.
    EXPECT_FLOAT_EQ(box->getMass(), 0.1f * 124.0f * 148.0f);

    PhysicsShape* const edge = PhysicsShape::createEdgeSegment({0, 0}, {100, 0}, PhysicsMaterial{}, 1.0f, {-50, 0});
    ASSERT_NE(edge, nullptr);
    // The radius is half the thickness of 1.
    EXPECT_FLOAT_EQ(edge->getRadius(), 0.5f);
    EXPECT_EQ(edge->getPoints(), (std::vector<Vec2>{{-50, 0}, {50, 0}}));
}

TEST_F(PhysicsShapeTest, ShapeBelongsToOneBodyAtATime)
{
    PhysicsShape* const circle = PhysicsShape::createCircle(10.5f);
    PhysicsBody* const first = PhysicsBody::create();
    PhysicsBody* const second = PhysicsBody::create();
    ASSERT_TRUE(first->addShape(circle));
    EXPECT_FALSE(second->addShape(circle));
    EXPECT_FALSE(first->addShape(nullptr));
    EXPECT_EQ(circle->getBody(), first);

    first->removeShape(circle);
    EXPECT_EQ(circle->getBody(), nullptr);
    EXPECT_TRUE(first->getShapes().empty());
    EXPECT_TRUE(second->addShape(circle));
    // The refused attempt above must leave no mass behind, or the second body would weigh twice as
    // much.
    EXPECT_FLOAT_EQ(second->getMass(), circle->getMass());
}

TEST_F(PhysicsShapeTest, BodyFactoriesGiveNoBodyForAShapeThatCannotBeMade)
{
    EXPECT_EQ(PhysicsBody::createPolygon({{0, 0}, {1, 1}}), nullptr);
    EXPECT_EQ(PhysicsBody::createCircle(NaN), nullptr);
    PhysicsBody* const body = PhysicsBody::createCircle(43.0f);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_EQ(body->getCategoryBitmask(), PhysicsBody::ALL_BITS);
    EXPECT_EQ(body->getCollisionBitmask(), PhysicsBody::ALL_BITS);
    // Two bodies left at these defaults report no contact, as neither test mask meets a category.
    EXPECT_EQ(body->getContactTestBitmask(), 0);
}

} // namespace
