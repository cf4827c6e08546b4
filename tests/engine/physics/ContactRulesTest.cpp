#include "tests/engine/physics/PhysicsFixture.h"

#include <string>

using namespace physics_test;

namespace {

using ContactRulesTest = PhysicsTest;

struct LandingCase {
    const char* name;
    bool platformJoinsFirst;
    bool platformIsSecondShape;
};

class LandingOrderTest : public PhysicsTest, public testing::WithParamInterface<LandingCase> {};

// The bot falls onto a thin platform edge: one contact, the normal pointing from the first shape to
// the second, and no response, so the bot passes through.
TEST_P(LandingOrderTest, FallingBotReportsOneContactWithTheNormalFromTheFirstShape)
{
    const LandingCase& c = GetParam();
    Node* platform = nullptr;
    Node* bot = nullptr;
    if (c.platformJoinsFirst) platform = addPlatform(scene, {300, 300});
    bot = addBot(scene, {400, 500});
    if (!c.platformJoinsFirst) platform = addPlatform(scene, {300, 300});

    stepFrames(90);

    ASSERT_EQ(seen.size(), 1u);
    const SeenContact& contact = seen.front();
    EXPECT_EQ(contact.nodeB == platform, c.platformIsSecondShape);
    EXPECT_EQ(contact.nodeA == bot, c.platformIsSecondShape);
    EXPECT_EQ(contact.bodyA->getNode(), contact.nodeA);
    if (c.platformIsSecondShape) {
        EXPECT_LT(contact.normal.y, 0.0f);
    } else {
        EXPECT_GT(contact.normal.y, 0.0f);
    }
    EXPECT_NEAR(contact.normal.length(), 1.0f, 1e-4f);
    // The edge lies along the platform's top, 0.15 of its width above its lower-left corner; the
    // bot has sunk in by less than one step's fall when the contact is found.
    EXPECT_NEAR(contact.point.y, 330.0f, 6.0f);
    EXPECT_LT(bot->getPositionY(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, LandingOrderTest,
                         testing::Values(LandingCase{"PlatformFirst", true, false},
                                         LandingCase{"BotFirst", false, true}),
                         [](const testing::TestParamInfo<LandingCase>& param) { return param.param.name; });

struct ResponseCase {
    const char* name;
    int category;
    int collision;
    bool listenerAnswer;
    bool botRests;
};

class CollisionResponseTest : public PhysicsTest, public testing::WithParamInterface<ResponseCase> {};

// A response needs the category of each to meet the other's collision mask and the listener's yes.
TEST_P(CollisionResponseTest, BotRestsOnThePlatformOnlyWhenBitmasksAndListenerAllowIt)
{
    const ResponseCase& c = GetParam();
    Node* const platform = addPlatform(scene, {300, 300});
    Node* const bot = addBot(scene, {400, 500});
    for (Node* node : {platform, bot}) {
        node->getPhysicsBody()->setCategoryBitmask(c.category);
        node->getPhysicsBody()->setCollisionBitmask(c.collision);
    }
    answer = [&c](PhysicsContact&) { return c.listenerAnswer; };

    stepFrames(240);

    if (c.botRests) {
        // It bounces a little before it rests, and each touch begins a new contact.
        EXPECT_GE(contactsBetween(bot, platform), 1);
        // The outline's bottom (74 below the origin) sits on the edge at 330.
        EXPECT_NEAR(bot->getPositionY(), 330.0f + 74.0f, 3.0f);
        EXPECT_NEAR(bot->getRotation(), 0.0f, 0.5f);
    } else {
        EXPECT_EQ(contactsBetween(bot, platform), 1);
        EXPECT_LT(bot->getPositionY(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Bitmasks, CollisionResponseTest,
                         testing::Values(ResponseCase{"ObjectMasksPassThrough", 1, 2, true, false},
                                         ResponseCase{"AllBitsCollide", -1, -1, true, true},
                                         ResponseCase{"ListenerRefuses", -1, -1, false, false},
                                         ResponseCase{"SharedBitCollides", 3, 2, true, true}),
                         [](const testing::TestParamInfo<ResponseCase>& param) { return param.param.name; });

struct ReportCase {
    const char* name;
    int botCategory;
    int botContactTest;
    int otherCategory;
    int otherContactTest;
    bool reported;
};

class ContactReportTest : public PhysicsTest, public testing::WithParamInterface<ReportCase> {};

// A contact is reported when either body's category meets the other's contact-test mask.
TEST_P(ContactReportTest, ContactIsReportedWhenEitherCategoryMeetsTheOthersTestMask)
{
    const ReportCase& c = GetParam();
    Node* const other = addOrb(scene, {400, 300});
    Node* const bot = addBot(scene, {400, 500});
    bot->getPhysicsBody()->setCategoryBitmask(c.botCategory);
    bot->getPhysicsBody()->setContactTestBitmask(c.botContactTest);
    other->getPhysicsBody()->setCategoryBitmask(c.otherCategory);
    other->getPhysicsBody()->setContactTestBitmask(c.otherContactTest);

    stepFrames(90);

    EXPECT_EQ(contactsBetween(bot, other), c.reported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Bitmasks, ContactReportTest,
                         testing::Values(ReportCase{"GroundWithEngineDefaults", 1, -1, -1, 0, true},
                                         ReportCase{"OnlyTheOtherTests", 1, 0, 4, 1, true},
                                         ReportCase{"NeitherTests", 1, 0, 4, 0, false},
                                         ReportCase{"TestMasksMissTheCategories", 1, 2, 4, 2, false}),
                         [](const testing::TestParamInfo<ReportCase>& param) { return param.param.name; });

TEST_F(ContactRulesTest, ListenersAreServedFrontToBackAndEveryOneMustAgreeToAResponse)
{
    Node* const platform = addPlatform(scene, {300, 300});
    Node* const bot = addBot(scene, {400, 500});
    for (Node* node : {platform, bot}) {
        node->getPhysicsBody()->setCategoryBitmask(PhysicsBody::ALL_BITS);
        node->getPhysicsBody()->setCollisionBitmask(PhysicsBody::ALL_BITS);
    }
    answer = [](PhysicsContact&) { return true; };
    std::vector<std::string> calls;
    const auto listen = [&](Node* owner, const std::string& name, bool agrees) {
        ContactListener* const listener = ContactListener::create();
        listener->onContactBegin = [&calls, name, agrees](PhysicsContact&) {
            calls.push_back(name);
            return agrees;
        };
        Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, owner);
    };
    Node* const back = Node::create();
    Node* const front = Node::create();
    Node* const gone = Node::create();
    scene->addChild(back, 1);
    scene->addChild(front, 5);
    scene->addChild(gone, 6);
    listen(back, "back", false);
    listen(front, "front", true);
    listen(gone, "gone", true);
    gone->removeFromParent();

    stepFrames(90);

    EXPECT_EQ(calls, (std::vector<std::string>{"front", "back"}));
    EXPECT_LT(bot->getPositionY(), 0.0f);
}

TEST_F(ContactRulesTest, StaticBodiesNeverTouchEachOther)
{
    Node* const platform = addPlatform(scene, {300, 300});
    Node* const orb = addOrb(scene, {400, 330});
    stepFrames(10);
    EXPECT_EQ(contactsBetween(platform, orb), 0);

    // Turning one dynamic brings the contact.
    orb->getPhysicsBody()->setGravityEnabled(false);
    orb->getPhysicsBody()->setDynamic(true);
    stepFrames(1);
    EXPECT_EQ(contactsBetween(platform, orb), 1);
}

TEST_F(ContactRulesTest, FastBodyMeetsTheEdgeItReachesWithinOneStep)
{
    // 150 below the bot's outline lies an edge that the bot, at 3000 points a second, crosses
    // within one step.
    Node* const platform = addPlatform(scene, {300, 246});
    Node* const bot = addBot(scene, {400, 500});
    bot->getPhysicsBody()->setVelocity({0, -3000});
    stepFrames(1);
    EXPECT_EQ(contactsBetween(bot, platform), 1);
}

TEST_F(ContactRulesTest, ShapesTurnWithTheirNodeClockwise)
{
    // The platform's edge runs along its top, 10 above its centre. Turned a quarter clockwise
    // about that centre, placed at (400, 330), it runs down from (410, 430) to (410, 230).
    Node* const platform = addPlatform(scene, {0, 0});
    platform->setAnchorPoint({0.5f, 0.5f});
    platform->setPosition(400, 330);
    platform->setRotation(90.0f);

    Node* const onTheEdge = addOrb(scene, {410, 600});
    Node* const wherePlainWouldBe = addOrb(scene, {470, 600});
    for (Node* orb : {onTheEdge, wherePlainWouldBe}) orb->getPhysicsBody()->setDynamic(true);
    stepFrames(60);

    EXPECT_EQ(contactsBetween(platform, wherePlainWouldBe), 0);
    ASSERT_EQ(contactsBetween(platform, onTheEdge), 1);
    EXPECT_NEAR(platform->getPhysicsBody()->getRotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(seen.front().point.x, 410.0f, 1.0f);
    EXPECT_NEAR(seen.front().point.y, 430.0f, 12.0f);
}

} // namespace
