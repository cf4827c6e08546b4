/*
 * Draws small scenes offscreen and checks how many pixels the renderer says it filled. One test
 * adds fully transparent nodes to a visible scene and expects the same image, pixel count and
 * batch count as without them. The other moves a layer across the frame's edges and expects just
 * the part inside to count.
 */
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "tests/support/OffscreenFixture.h"

#include <functional>

using namespace engine;

namespace {

constexpr Color4B WHITE{255, 255, 255, 255};

class FilledPixelsTest : public testsupport::OffscreenFixture {
protected:
    // A sky and a half-transparent sprite over it, as a screen draws.
    Scene* visibleScene()
    {
        // Each call builds a new scene, so a node added in one pass is not there in the next.
        Scene* const scene = Scene::create();
        scene->addChild(ColorLayer::create({40, 60, 200, 255}));
        Sprite* const sprite = Sprite::create(picture());
        sprite->setPosition(100, 100);
        // At half opacity the sky shows through, so the sprite is blended and its pixels depend on
        // what lies below.
        sprite->setOpacity(128);
        scene->addChild(sprite);
        return scene;
    }

    std::string picture() { return writePicture("white.png", testsupport::solidImage(50, 40, WHITE)); }
};

} // namespace

TEST_F(FilledPixelsTest, FullyTransparentBlendedDrawsChangeNoPixelAndFillNothing)
{
    // These are functions and not nodes, so that each node is made in the pass that draws it. The
    // layer takes the file name just to share the signature.
    const std::function<Node*(const std::string&)> invisible[] = {
        [](const std::string&) -> Node* { return ColorLayer::create({255, 0, 0, 0}); },
        [](const std::string& file) -> Node* {
            Sprite* const glow = Sprite::create(file);
            glow->setOpacity(0);
            return glow;
        },
        [](const std::string& file) -> Node* {
            Sprite* const spark = Sprite::create(file);
            spark->setBlendMode(BlendMode::ADDITIVE);
            spark->setOpacity(0);
            return spark;
        },
    };
    Scene* const plain = visibleScene();
    const Image expected = drawFrame(*plain);
    // The counters describe the last frame alone, so they are read before another one is drawn.
    const double expectedPixels = renderer->getLastFrameFilledPixels();
    const std::size_t expectedBatches = renderer->getLastFrameBatchCount();
    // The sky fills the whole 200 x 200 frame and the sprite adds its 50 x 40, which makes 42000.
    // Pixels covered twice count twice.
    EXPECT_DOUBLE_EQ(expectedPixels, 200.0 * 200.0 + 50.0 * 40.0);
    for (std::size_t i = 0; i < std::size(invisible); ++i) {
        SCOPED_TRACE(i);
        Scene* const scene = visibleScene();
        Node* const node = invisible[i](picture());
        node->setPosition(80, 90);
        scene->addChild(node);
        const Image frame = drawFrame(*scene);
        EXPECT_EQ(frame.rgba, expected.rgba);
        EXPECT_DOUBLE_EQ(renderer->getLastFrameFilledPixels(), expectedPixels);
        // An equal batch count shows that the transparent node was left out of the draw, not
        // merely drawn without effect.
        EXPECT_EQ(renderer->getLastFrameBatchCount(), expectedBatches);
    }
}

TEST_F(FilledPixelsTest, FilledPixelsCountOnlyWhatIsInsideTheFrame)
{
    struct Case {
        Vec2 position;
        double filled;
    };
    // The layer is 100 x 50 and placed by its lower left corner. At x = -50 it reaches to 50, so
    // half its width counts; at (150, 175) a corner of 50 x 25 is left.
    const Case cases[] = {
        {{20, 30}, 100.0 * 50.0},   // inside
        {{-50, 30}, 50.0 * 50.0},   // half past the left edge
        {{150, 175}, 50.0 * 25.0},  // past the right and top edges
        {{300, 30}, 0.0},           // beyond the frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filled);
        Scene* const scene = Scene::create();
        ColorLayer* const layer = ColorLayer::create({10, 200, 10, 128}, 100, 50);
        layer->setPosition(c.position);
        scene->addChild(layer);
        drawFrame(*scene);
        EXPECT_NEAR(renderer->getLastFrameFilledPixels(), c.filled, 0.01);
    }
}
