/*
 * Loads pictures through the shared TextureCache, both at once and on loader threads, and checks
 * caching, sizes, order of completion and reports of failure. An asynchronous request returns
 * before its callback runs; the callback comes on the main thread while the Director runs a frame.
 * Tests therefore either run frames until all callbacks have arrived, or call waitForAsyncLoads
 * and then run one frame before using a result. Callbacks write to locals of the test by
 * reference, so they have to finish before the test returns.
 */
#include "engine/platform/LoadFailure.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "tests/support/OffscreenFixture.h"

#include <chrono>
#include <set>
#include <thread>

using namespace engine;
using testsupport::pixelFromBottom;

namespace {

class TextureCacheTest : public testsupport::OffscreenFixture {
protected:
    void TearDown() override
    {
        // The cache is shared between tests, so a limit of 0.5 left over would halve the pictures
        // of later ones.
        TextureCache::getInstance().setResolutionLimit(1.0f);
        OffscreenFixture::TearDown();
    }
};

} // namespace

TEST_F(TextureCacheTest, SynchronousLoadsAreCachedByFileAndSizedInPoints)
{
    writePicture("pic.png", testsupport::solidImage(40, 20, {1, 2, 3, 255}));
    TextureCache& cache = TextureCache::getInstance();
    Texture* const texture = cache.addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    // The same pointer, not merely an equal picture: the second call finds the cached texture.
    EXPECT_EQ(cache.addImage("pic.png"), texture);
    EXPECT_EQ(cache.getTextureForKey("pic.png"), texture);
    EXPECT_EQ(texture->getPixelsWide(), 40);
    EXPECT_EQ(texture->getContentSize(), Size(40, 20));
    // Set after the load on purpose. The size in points follows the current factor, 40 / 2 = 20 by
    // 20 / 2 = 10, and is not fixed when the picture is loaded.
    Director::getInstance().setContentScaleFactor(2.0f);
    EXPECT_EQ(texture->getContentSize(), Size(20, 10));
    cache.removeTextureForKey("pic.png");
    EXPECT_EQ(cache.getTextureForKey("pic.png"), nullptr);
}

// Under a resolution limit, pictures of more are stored reduced, whether loaded at once or on a
// loader; one loaded before the limit stays as it is. Each keeps its size in points.
TEST_F(TextureCacheTest, PicturesAreStoredAtNoMoreThanTheResolutionLimit)
{
    writePicture("large.png", testsupport::solidImage(80, 40, {1, 2, 3, 255}));
    writePicture("loaded.png", testsupport::solidImage(80, 40, {1, 2, 3, 255}));
    writePicture("before.png", testsupport::solidImage(80, 40, {1, 2, 3, 255}));
    TextureCache& cache = TextureCache::getInstance();
    // Has to be loaded ahead of the limit to serve as the one that keeps its 80 pixels.
    Texture* const before = cache.addImage("before.png");
    cache.setResolutionLimit(0.5f);
    Texture* loaded = nullptr;
    cache.addImageAsync("loaded.png", [&](Texture* texture) { loaded = texture; });
    cache.waitForAsyncLoads();
    // The callback that sets loaded is delivered by a frame, so waiting for the loaders is
    // followed by running one.
    Director::getInstance().runFrame(1.0f / 60.0f);
    Director::getInstance().setContentScaleFactor(2.0f);
    struct Case {
        Texture* texture;
        int pixelsWide;
    };
    // The call for large.png is made while this list is built, after the limit was set, so it
    // covers the immediate load.
    for (const Case& c : {Case{cache.addImage("large.png"), 40}, Case{loaded, 40}, Case{before, 80}}) {
        ASSERT_NE(c.texture, nullptr);
        EXPECT_EQ(c.texture->getPixelsWide(), c.pixelsWide);
        EXPECT_EQ(c.texture->getPixelsHigh(), c.pixelsWide / 2);
        EXPECT_EQ(c.texture->getContentSize(), Size(40, 20));
        // Expected to be 2 even where only 40 pixels are stored for 40 points: the value follows
        // the picture's own 80 pixels, not the reduced copy.
        EXPECT_EQ(c.texture->getPixelsPerPoint(), 2.0f);
    }
}

TEST_F(TextureCacheTest, EveryAsynchronousRequestCompletesOnceOnTheMainThread)
{
    TextureCache& cache = TextureCache::getInstance();
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "async/" + std::to_string(i) + ".png";
        // Five of the forty names (3, 11, 19, 27, 35) hold text that is no picture, and five more
        // (5, 13, 21, 29, 37) get no file at all. Together they make the 10 empty results expected
        // below.
        if (i % 8 == 3) {
            writeText(name, "broken");
        } else if (i % 8 != 5) {
            // Each picture has its own width, so a texture handed to the wrong request can be
            // noticed: number 1 must be 9 wide.
            writePicture(name, testsupport::solidImage(8 + i, 8, {255, 255, 255, 255}));
        }
        names.push_back(name);
    }
    // One picture asked for twice, once more after it is cached.
    names[39] = names[0];

    const std::thread::id mainThread = std::this_thread::get_id();
    int completions = 0;
    int empty = 0;
    std::set<std::thread::id> threads;
    std::vector<Texture*> received(names.size(), nullptr);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The index is captured by value because the loop changes it before the callback runs. The
        // counters need no lock as long as callbacks stay on the main thread, which the set of
        // thread ids checks.
        cache.addImageAsync(names[i], [&, i](Texture* texture) {
            ++completions;
            threads.insert(std::this_thread::get_id());
            received[i] = texture;
            if (texture == nullptr) ++empty;
        });
    }
    // No callback may run inside addImageAsync itself, however fast the loaders are.
    EXPECT_EQ(completions, 0);
    // The cap turns a request that never completes into a failed test instead of an endless loop.
    // The short sleep gives the loaders time to work.
    for (int frame = 0; frame < 100000 && completions < 40; ++frame) {
        Director::getInstance().runFrame(1.0f / 60.0f);
        if (completions < 40) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop stops at the fortieth completion. Waiting and running one more frame would bring
    // out a callback delivered twice, pushing the count past 40.
    cache.waitForAsyncLoads();
    Director::getInstance().runFrame(1.0f / 60.0f);
    EXPECT_EQ(completions, 40);
    EXPECT_EQ(empty, 10);
    EXPECT_EQ(threads, std::set<std::thread::id>{mainThread});
    ASSERT_NE(received[0], nullptr);
    // Both requests for the same name end up with one shared texture.
    EXPECT_EQ(received[39], received[0]);
    EXPECT_EQ(received[1]->getPixelsWide(), 9);
    EXPECT_EQ(cache.getTextureForKey(names[1]), received[1]);

    // A right answer adds 1 and a wrong one 100, so the sum is 2 only if both callbacks ran once
    // with the expected result.
    int late = 0;
    cache.addImageAsync(names[0], [&](Texture* texture) { late += texture == received[0] ? 1 : 100; });
    cache.addImageAsync("async/5.png", [&](Texture* texture) { late += texture == nullptr ? 1 : 100; });
    // Even a texture already in the cache is not handed over during the call, so callers can rely
    // on one order of events.
    EXPECT_EQ(late, 0);
    Director::getInstance().runFrame(1.0f / 60.0f);
    EXPECT_EQ(late, 2);
}

TEST_F(TextureCacheTest, CompletionsRunInTheOrderOfTheRequests)
{
    // The large picture first, so the loaders finish the small ones behind it long before it.
    writePicture("order/large.png", testsupport::solidImage(800, 800, {9, 9, 9, 255}));
    for (int i = 0; i < 8; ++i) writePicture("order/" + std::to_string(i) + ".png", testsupport::solidImage(1 + i, 4, {1, 1, 1, 255}));
    writeText("order/broken.png", "broken");
    TextureCache& cache = TextureCache::getInstance();
    // Cached beforehand, so request 4 needs no loading and could be answered at once, yet it must
    // wait for the four before it.
    Texture* const cached = cache.addImage("order/0.png");
    ASSERT_NE(cached, nullptr);

    struct Request {
        std::string name;
        int width; // 0: no texture
    };
    // Pictures to load, one already cached, a missing and a broken file and a repeated name are
    // mixed, so none of these cases may overtake another. Widths differ between the pictures and
    // identify what arrived.
    const std::vector<Request> requests = {
        {"order/large.png", 800}, {"order/1.png", 2}, {"order/missing.png", 0}, {"order/2.png", 3},
        {"order/0.png", 1},        {"order/broken.png", 0}, {"", 0},           {"order/3.png", 4},
        {"order/4.png", 5},        {"order/large.png", 800}, {"order/5.png", 6}, {"order/6.png", 7},
        {"order/7.png", 8},
    };
    std::vector<std::size_t> order;
    std::vector<Texture*> received(requests.size(), nullptr);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        cache.addImageAsync(requests[i].name, [&, i](Texture* texture) {
            order.push_back(i);
            received[i] = texture;
        });
    }
    // Frames as a real clock runs them: whatever is ready by a frame's start completes then.
    for (int frame = 0; frame < 100000 && order.size() < requests.size(); ++frame) {
        Director::getInstance().runFrame(1.0f / 60.0f);
        if (order.size() < requests.size()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Stops here if a completion is missing, since the loop below reads order at each request's
    // index.
    ASSERT_EQ(order.size(), requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(requests[i].name);
        EXPECT_EQ(order[i], i);
        const int width = received[i] != nullptr ? received[i]->getPixelsWide() : 0;
        EXPECT_EQ(width, requests[i].width);
    }
    EXPECT_EQ(received[4], cached);
    // The repeated request shares the texture of the first one.
    EXPECT_EQ(received[9], received[0]);
}

TEST_F(TextureCacheTest, AsynchronouslyLoadedTexturesDraw)
{
    writePicture("green.png", testsupport::solidImage(20, 20, {0, 255, 0, 255}));
    Texture* loaded = nullptr;
    TextureCache::getInstance().addImageAsync("green.png", [&](Texture* texture) { loaded = texture; });
    TextureCache::getInstance().waitForAsyncLoads();
    // Without this frame the callback would not have run and loaded would still be null.
    Director::getInstance().runFrame(1.0f / 60.0f);
    ASSERT_NE(loaded, nullptr);
    Scene* const scene = Scene::create();
    Sprite* const sprite = Sprite::createWithTexture(loaded);
    sprite->setPosition(100, 100);
    scene->addChild(sprite);
    EXPECT_EQ(pixelFromBottom(drawFrame(*scene), 100, 100), Color4B(0, 255, 0, 255));
}

TEST_F(TextureCacheTest, TexturesMadeWithoutADeviceDrawOnceOneExists)
{
    // A null renderer stands for logic-only runs: sizes are known, nothing is drawn.
    renderer.reset();
    // Takes the place of the offscreen renderer just released, so the texture below is made while
    // no device exists.
    NullRenderer none;
    Director::getInstance().setRenderer(&none);
    writePicture("blue.png", testsupport::solidImage(20, 20, {0, 0, 255, 255}));
    Sprite* const sprite = Sprite::create("blue.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    Scene* const scene = Scene::create();
    scene->addChild(sprite);
    sprite->setPosition(100, 100);
    // Drawing the scene without a device must not leave the texture in a state that stops it from
    // drawing later.
    none.drawScene(*scene);

    renderer = OffscreenRenderer::create(FRAME_WIDTH, FRAME_HEIGHT);
    ASSERT_NE(renderer, nullptr);
    // Replaces the pointer to the local null renderer before that object goes out of scope.
    Director::getInstance().setRenderer(renderer.get());
    // The sprite and its texture are the ones made before the device existed; nothing is loaded
    // again by the test, so the pixels have to reach the new device when first drawn.
    EXPECT_EQ(pixelFromBottom(drawFrame(*scene), 100, 100), Color4B(0, 0, 255, 255));
}

TEST_F(TextureCacheTest, APictureThatFailsToLoadIsToldOnceByName)
{
    writeText("told/broken.png", "broken");
    // Messages are collected in one shared list, so any from earlier tests must go before
    // counting.
    MessageBox::clearShown();
    TextureCache& cache = TextureCache::getInstance();
    int completions = 0;
    // The missing file is asked for twice: all three requests complete, but only two messages are
    // shown, one for each name.
    for (const char* name : {"told/missing.png", "told/broken.png", "told/missing.png"}) {
        cache.addImageAsync(name, [&](Texture*) { ++completions; });
    }
    cache.waitForAsyncLoads();
    Director::getInstance().runFrame(1.0f / 60.0f);
    EXPECT_EQ(completions, 3);
    // Both entries are read by index below, so a wrong count ends the test here.
    ASSERT_EQ(MessageBox::getShown().size(), 2u);
    EXPECT_EQ(MessageBox::getShown()[0].title, LOAD_FAILED_TITLE);
    // The quotes are part of the search, so the message must carry the whole name as requested.
    EXPECT_NE(MessageBox::getShown()[0].text.find("'told/missing.png'"), std::string::npos);
    EXPECT_NE(MessageBox::getShown()[1].text.find("'told/broken.png'"), std::string::npos);
    MessageBox::clearShown();
}
