/*
 * Draws colour layers and sprites into an offscreen frame and checks position, transform, flips,
 * tint, opacity, draw order and batching by reading pixels. Pictures are generated, written to
 * files and loaded by name, so the loading path is tested too. The tests build a scene, draw it
 * once and probe pixels counted from the bottom left. Loading failures and the batch count are
 * checked through return values and the renderer instead.
 */
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/OffscreenFixture.h"

using namespace engine;
using testsupport::pixelFromBottom;

namespace {

constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B GREEN{0, 255, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

class SpriteDrawTest : public testsupport::OffscreenFixture {};

} // namespace

TEST_F(SpriteDrawTest, ColorLayerFillsItsRectangleWithItsExactColour)
{
    Scene* const scene = Scene::create();
    ColorLayer* const layer = ColorLayer::create({224, 12, 12, 255}, 100, 50);
    layer->setPosition(50, 20);
    scene->addChild(layer);
    const Image frame = drawFrame(*scene);
    // The position is the layer's lower left corner, so it covers 50 to 149 across and 20 to 69
    // up. The probes take its first and last pixels and their neighbours outside.
    EXPECT_EQ(pixelFromBottom(frame, 50, 20), Color4B(224, 12, 12, 255));
    EXPECT_EQ(pixelFromBottom(frame, 149, 69), Color4B(224, 12, 12, 255));
    EXPECT_EQ(pixelFromBottom(frame, 49, 20), BLACK);
    EXPECT_EQ(pixelFromBottom(frame, 150, 69), BLACK);
    EXPECT_EQ(pixelFromBottom(frame, 50, 70), BLACK);
}

TEST_F(SpriteDrawTest, DesignResolutionStretchesOntoTheFrameWithExactFit)
{
    // 100 x 400 design points on 200 x 200 pixels: x doubles, y halves.
    Director::getInstance().setDesignResolutionSize({100, 400});
    Scene* const scene = Scene::create();
    ColorLayer* const layer = ColorLayer::create(WHITE, 50, 200);
    scene->addChild(layer);
    const Image frame = drawFrame(*scene);
    // 50 x 200 points become 100 x 100 pixels, so 99 is the last lit pixel and 100 the first dark
    // one on each axis.
    EXPECT_EQ(pixelFromBottom(frame, 99, 99), WHITE);
    EXPECT_EQ(pixelFromBottom(frame, 100, 50), BLACK);
    EXPECT_EQ(pixelFromBottom(frame, 50, 100), BLACK);
}

TEST_F(SpriteDrawTest, RotatedAndScaledSpriteKeepsItsCornersWhereTheTransformPutsThem)
{
    // The colours are given in the order bottom left, bottom right, top left, top right.
    const std::string file = writePicture("quarters.png", testsupport::quarteredImage(40, 40, RED, GREEN, BLUE, WHITE));
    Scene* const scene = Scene::create();
    Node* const parent = Node::create();
    // Shifts the sprite from x = 80 to 100 in the frame, so the test also covers the parent's
    // transform.
    parent->setPosition(20, 0);
    scene->addChild(parent);
    Sprite* const sprite = Sprite::create(file);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(40, 40));
    sprite->setPosition(80, 100);
    sprite->setScale(2.0f);
    sprite->setRotation(90.0f);
    parent->addChild(sprite);
    const Image frame = drawFrame(*scene);

    // 80 x 80 around (100, 100); a quarter turn clockwise moves bottom left to top left.
    EXPECT_EQ(pixelFromBottom(frame, 65, 135), RED);
    EXPECT_EQ(pixelFromBottom(frame, 135, 135), BLUE);
    EXPECT_EQ(pixelFromBottom(frame, 135, 65), WHITE);
    EXPECT_EQ(pixelFromBottom(frame, 65, 65), GREEN);
    // The turned box spans 60 to 139 on both axes, so 58 and 142 are just outside.
    EXPECT_EQ(pixelFromBottom(frame, 58, 100), BLACK);
    EXPECT_EQ(pixelFromBottom(frame, 100, 142), BLACK);
}

TEST_F(SpriteDrawTest, FlipsMirrorThePictureInsideItsBox)
{
    const std::string file = writePicture("quarters.png", testsupport::quarteredImage(40, 40, RED, GREEN, BLUE, WHITE));
    Scene* const scene = Scene::create();
    Sprite* const flippedX = Sprite::create(file);
    flippedX->setPosition(50, 100);
    flippedX->setFlippedX(true);
    Sprite* const flippedY = Sprite::create(file);
    flippedY->setPosition(150, 100);
    flippedY->setFlippedY(true);
    scene->addChild(flippedX);
    scene->addChild(flippedY);
    const Image frame = drawFrame(*scene);
    // Each sprite covers 40 x 40 pixels around its position. Mirrored in x, the lower left quarter
    // shows the green from the lower right; mirrored in y, it shows the blue from the upper left.
    EXPECT_EQ(pixelFromBottom(frame, 40, 90), GREEN);
    EXPECT_EQ(pixelFromBottom(frame, 60, 110), BLUE);
    EXPECT_EQ(pixelFromBottom(frame, 140, 90), BLUE);
    EXPECT_EQ(pixelFromBottom(frame, 160, 110), GREEN);
}

TEST_F(SpriteDrawTest, UntexturedSpriteIsARectangleOfItsColour)
{
    Scene* const scene = Scene::create();
    Sprite* const sprite = Sprite::create();
    // Without a texture the rectangle alone gives the size. Centred on (100, 100), 20 x 10 covers
    // 90 to 109 across and 95 to 104 up.
    sprite->setTextureRect({0, 0, 20, 10});
    sprite->setColor({10, 200, 30});
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    const Image frame = drawFrame(*scene);
    EXPECT_EQ(pixelFromBottom(frame, 91, 96), Color4B(10, 200, 30, 255));
    EXPECT_EQ(pixelFromBottom(frame, 108, 104), Color4B(10, 200, 30, 255));
    EXPECT_EQ(pixelFromBottom(frame, 111, 100), BLACK);
    EXPECT_EQ(pixelFromBottom(frame, 100, 106), BLACK);
}

TEST_F(SpriteDrawTest, CascadingOpacityFadesChildrenAndColourMultipliesThePicture)
{
    const std::string file = writePicture("white.png", testsupport::solidImage(20, 20, WHITE));
    Scene* const scene = Scene::create();
    Node* const group = Node::create();
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(128);
    scene->addChild(group);
    Sprite* const faded = Sprite::create(file);
    faded->setPosition(50, 100);
    group->addChild(faded);
    Sprite* const tinted = Sprite::create(file);
    tinted->setPosition(150, 100);
    tinted->setColor({255, 0, 0});
    scene->addChild(tinted);
    Node* const plain = Node::create();
    // Cascading is not enabled on this node, so its opacity of 0 must not reach the child, which
    // stays fully white.
    plain->setOpacity(0);
    scene->addChild(plain);
    Sprite* const notCascaded = Sprite::create(file);
    notCascaded->setPosition(100, 150);
    plain->addChild(notCascaded);

    const Image frame = drawFrame(*scene);
    const Color4B half = pixelFromBottom(frame, 50, 100);
    // White at opacity 128 over black gives 128, with 1 allowed for rounding. Equal channels show
    // that fading does not tint.
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_EQ(half.r, half.g);
    EXPECT_EQ(half.g, half.b);
    EXPECT_EQ(pixelFromBottom(frame, 150, 100), RED);
    EXPECT_EQ(pixelFromBottom(frame, 100, 150), WHITE);
}

TEST_F(SpriteDrawTest, GlobalZOrderDrawsOverLaterSiblingsAndItsOwnParentOrder)
{
    Scene* const scene = Scene::create();
    ColorLayer* const front = ColorLayer::create(RED, 100, 100);
    // `back` is added later with the same local z and would cover this layer; the global order of
    // 1 outranks its default and puts red on top.
    front->setGlobalZOrder(1.0f);
    ColorLayer* const back = ColorLayer::create(BLUE, 100, 100);
    scene->addChild(front);
    scene->addChild(back);
    const Image frame = drawFrame(*scene);
    EXPECT_EQ(pixelFromBottom(frame, 50, 50), RED);
}

TEST_F(SpriteDrawTest, MissingOrBrokenPicturesGiveNoSprite)
{
    // This file can be opened but not decoded, while missing.png cannot even be found. Both must
    // give null and not an empty sprite.
    writeText("broken.png", "not a picture");
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(TextureCache::getInstance().addImage("broken.png"), nullptr);
}

TEST_F(SpriteDrawTest, NeighboursSharingATextureReachTheDeviceTogether)
{
    const std::string file = writePicture("white.png", testsupport::solidImage(8, 8, WHITE));
    Scene* const scene = Scene::create();
    for (int i = 0; i < 10; ++i) scene->addChild(Sprite::create(file));
    // The layer has to be drawn between the two groups of sprites, so it breaks the run of equal
    // textures.
    scene->addChild(ColorLayer::create(RED, 10, 10));
    for (int i = 0; i < 10; ++i) scene->addChild(Sprite::create(file));
    drawFrame(*scene);
    // Ten sprites, the layer and ten more sprites make three batches for 21 nodes.
    EXPECT_EQ(renderer->getLastFrameBatchCount(), 3u);
}
