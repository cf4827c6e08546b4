/*
 * Runs particle systems loaded from plist files that the tests write themselves, and judges them
 * by their counters and by pixels read back from an offscreen frame. Each test starts from the
 * settings of stillEmitter, changes a few and turns them into a file with writeEmitter. The system
 * then runs in a scene made by startEmitter or, where something else must share the frame, by the
 * test. Time advances only through runFrames, so results do not depend on the speed of the
 * machine.
 */
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/ColorLayer.h"
#include "tests/support/OffscreenFixture.h"

#include <map>
#include <sstream>

using namespace engine;
using testsupport::pixelFromBottom;

namespace {

using Settings = std::map<std::string, float>;

// A still, opaque green emitter of 40-point squares, one a frame, unless a test says otherwise.
Settings stillEmitter()
{
    // 600 particles over a lifespan of 10 seconds make 60 a second, which is one for each frame of
    // 1/60 second.
    return {{"maxParticles", 600}, {"duration", -1}, {"particleLifespan", 10}, {"speed", 0},
            {"startParticleSize", 40}, {"finishParticleSize", -1}, {"startColorGreen", 1}, {"startColorAlpha", 1},
            {"finishColorGreen", 1}, {"finishColorAlpha", 1}, {"blendFuncSource", 770}, {"blendFuncDestination", 771}};
}

class ParticleSystemTest : public testsupport::OffscreenFixture {
protected:
    std::string writeEmitter(const std::string& name, const Settings& settings, const std::string& texture = "")
    {
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        // The default stream format keeps six significant digits and uses exponents for large
        // values, so 1e9 reaches the parser as 1e+09.
        for (const auto& [key, value] : settings) xml << "<key>" << key << "</key><real>" << value << "</real>\n";
        // With an empty name the key is left out altogether, so the file describes a system
        // without a texture.
        if (!texture.empty()) xml << "<key>textureFileName</key><string>" << texture << "</string>\n";
        xml << "</dict></plist>\n";
        return writeText(name, xml.str());
    }

    static void runFrames(int frames)
    {
        for (int i = 0; i < frames; ++i) Director::getInstance().runFrame(1.0f / 60.0f);
    }

    // A running scene holding one emitter at the middle of the frame.
    ParticleSystem* startEmitter(const std::string& file)
    {
        Scene* const scene = Scene::create();
        ParticleSystem* const system = ParticleSystem::create(file);
        // A failed load leaves the Director untouched. Callers must check the result, since they
        // go on to use the pointer.
        if (system == nullptr) return nullptr;
        system->setPosition(100, 100);
        scene->addChild(system);
        Director::getInstance().runWithScene(scene);
        return system;
    }
};

} // namespace

TEST_F(ParticleSystemTest, EmitsMaxParticlesPerLifespanAndRemovesItselfWhenFinished)
{
    Settings settings = stillEmitter();
    settings["maxParticles"] = 100;
    settings["particleLifespan"] = 1;
    // 100 particles over 1 second give a rate of 100 a second, and half a second of emission makes
    // about 50.
    settings["duration"] = 0.5f;
    ParticleSystem* const system = startEmitter(writeEmitter("particles/burst.plist", settings));
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 100.0f);
    system->setAutoRemoveOnFinish(true);
    // The system takes itself out of the scene later on, and the test still reads it after that,
    // so it needs a reference of its own.
    system->retain();

    runFrames(30);
    EXPECT_NEAR(static_cast<double>(system->getParticleCount()), 50.0, 2.0);
    EXPECT_FALSE(system->isActive());
    // Frame 70 is at about 1.17 seconds: emission stopped at 0.5, but the last particles live
    // until about 1.5, so the system must still have its parent. Frame 110, at about 1.83 seconds,
    // is past the last of them.
    runFrames(40);
    EXPECT_NE(system->getParent(), nullptr);
    runFrames(40);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    system->release();
}

TEST_F(ParticleSystemTest, SeededRunsRepeatExactly)
{
    Settings settings = stillEmitter();
    settings["maxParticles"] = 60;
    settings["particleLifespan"] = 1;
    settings["particleLifespanVariance"] = 0.5f;
    settings["speed"] = 80;
    settings["speedVariance"] = 40;
    settings["angleVariance"] = 180;
    settings["startParticleSize"] = 6;
    settings["gravityy"] = -50;
    const std::string file = writeEmitter("particles/spray.plist", settings);
    const auto run = [&](unsigned int seed) {
        // Seeded before the emitter is created, so random numbers drawn at loading or at the first
        // emission belong to the repeated sequence too.
        seedRandom(seed);
        startEmitter(file);
        runFrames(40);
        Image frame = renderer->readFrame();
        Director& director = Director::getInstance();
        // Ends the run so that the next starts from a fresh Director. The renderer and the design
        // size are set again afterwards, and the frame has to be read before this point.
        director.reset();
        director.setRenderer(renderer.get());
        director.setDesignResolutionSize({FRAME_WIDTH, FRAME_HEIGHT});
        return frame;
    };
    const Image first = run(7);
    const Image again = run(7);
    const Image other = run(8);
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both pixel buffers on a failure.
    EXPECT_TRUE(first.rgba == again.rgba);
    // Guards against a system that ignores the random numbers, which would pass the check above
    // with any seed.
    EXPECT_FALSE(first.rgba == other.rgba);
}

TEST_F(ParticleSystemTest, FreeParticlesStayWhereTheyWereEmittedAndRelativeOnesFollow)
{
    Settings settings = stillEmitter();
    // Emission lasts 3 frames of 1/60 second, so it is over within the 5 frames run below.
    // Otherwise new particles would appear at the place the emitter moves to and blur the
    // difference.
    settings["duration"] = 0.05f;
    const std::string file = writeEmitter("particles/still.plist", settings);
    // The first file is already written, so this key reaches only the second one.
    settings["positionType"] = 1;
    const std::string followingFile = writeEmitter("particles/following.plist", settings);
    Scene* const scene = Scene::create();
    ParticleSystem* const free = ParticleSystem::create(file);
    ParticleSystem* const relative = ParticleSystem::create(followingFile);
    ASSERT_TRUE(free && relative);
    EXPECT_EQ(free->getPositionType(), ParticleSystem::PositionType::FREE);
    EXPECT_EQ(relative->getPositionType(), ParticleSystem::PositionType::RELATIVE);
    free->setPosition(50, 50);
    relative->setPosition(50, 150);
    scene->addChild(free);
    scene->addChild(relative);
    Director::getInstance().runWithScene(scene);
    runFrames(5);
    ASSERT_FALSE(free->isActive());
    ASSERT_GT(free->getParticleCount(), 0u);
    free->setPosition(150, 50);
    relative->setPosition(150, 150);
    // The move shows on screen only after another frame is drawn. The free particles must still be
    // at x 50, while the relative ones have gone along to x 150.
    runFrames(1);

    const Image frame = renderer->readFrame();
    EXPECT_EQ(pixelFromBottom(frame, 50, 50), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelFromBottom(frame, 150, 50), Color4B(0, 0, 0, 255));
    EXPECT_EQ(pixelFromBottom(frame, 150, 150), Color4B(0, 255, 0, 255));
    EXPECT_EQ(pixelFromBottom(frame, 50, 150), Color4B(0, 0, 0, 255));
}

TEST_F(ParticleSystemTest, AdditiveParticlesAddTheirTexturedColourToTheFrame)
{
    writePicture("particles/dot.png", testsupport::solidImage(8, 8, {255, 255, 255, 255}));
    Settings settings = stillEmitter();
    settings["blendFuncSource"] = 770;
    settings["blendFuncDestination"] = 1;
    // The texture is named without a folder although the picture lies in particles, so it has to
    // be found next to the plist file.
    const std::string file = writeEmitter("particles/glow.plist", settings, "dot.png");
    Scene* const scene = Scene::create();
    scene->addChild(ColorLayer::create({255, 0, 0, 255}));
    ParticleSystem* const glow = ParticleSystem::create(file);
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(glow->getTexture(), nullptr);
    EXPECT_EQ(glow->getBlendMode(), BlendMode::ADDITIVE);
    glow->setPosition(100, 100);
    scene->addChild(glow);
    Director::getInstance().runWithScene(scene);
    runFrames(2);
    const Image frame = renderer->readFrame();
    // Red from the layer plus green from the particles gives yellow. More particles on the same
    // spot change nothing, as green is already at 255.
    EXPECT_EQ(pixelFromBottom(frame, 100, 100), Color4B(255, 255, 0, 255));
    // The square reaches 20 points from its centre, so 25 points up only the layer's red is left.
    EXPECT_EQ(pixelFromBottom(frame, 100, 125), Color4B(255, 0, 0, 255));
}

TEST_F(ParticleSystemTest, BrokenFilesGiveNoSystemAndOversizedOnesAreCut)
{
    writeText("particles/broken.plist", "<plist><dict><key>maxParticles</key>");
    // Well-formed, but its root is an array instead of a dictionary, so there are no settings to
    // read.
    writeText("particles/array.plist", "<plist><array><integer>1</integer></array></plist>");
    EXPECT_EQ(ParticleSystem::create("particles/missing.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("particles/broken.plist"), nullptr);
    EXPECT_EQ(ParticleSystem::create("particles/array.plist"), nullptr);

    Settings huge = stillEmitter();
    huge["maxParticles"] = 1e9f;
    // A rate of particles divided by lifespan would divide by zero here; the system must report 0
    // instead of infinity.
    huge["particleLifespan"] = 0;
    // A missing texture is no reason to refuse the file: the system is still made and its texture
    // stays null.
    ParticleSystem* const system = ParticleSystem::create(writeEmitter("particles/huge.plist", huge, "missing.png"));
    ASSERT_NE(system, nullptr);
    EXPECT_LE(system->getTotalParticles(), 10000);
    EXPECT_EQ(system->getEmissionRate(), 0.0f);
    EXPECT_EQ(system->getTexture(), nullptr);
}

TEST_F(ParticleSystemTest, NumbersOfAnySizeMakeASystemThatRunsAndDraws)
{
    // The first two lie outside the range of a 32-bit int on either side. The last is close to the
    // largest float, so squaring it, or adding a few such values, overflows to infinity.
    for (const float extreme : {3e9f, -3e9f, 1e38f}) {
        Settings hostile = stillEmitter();
        for (auto& [key, value] : hostile) value = extreme;
        // Count and lifespan go back to usable values so that particles really are emitted: 50 a
        // second makes about four in five frames, each carrying the extreme settings.
        hostile["maxParticles"] = 50;
        hostile["particleLifespan"] = 1;
        ParticleSystem* const system = startEmitter(writeEmitter("particles/hostile.plist", hostile));
        ASSERT_NE(system, nullptr) << extreme;
        runFrames(5);
        EXPECT_LE(system->getTotalParticles(), 50);
    }
}
