#include "PlayFixture.h"

#include "game/objects/Platform.h"
#include "game/ui/KLayer.h"
#include "game/ui/PauseLayer.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/RefPtr.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/skeleton/SkeletonNode.h"

#include <cmath>
#include <sstream>

using engine::Vec2;
using testsupport::runFrames;
using testsupport::runSeconds;

namespace {

class PauseTest : public PlayTest {
protected:
    // Everything of the run a player could see move: each node of the scene (the pause overlay
    // and the dialogs' layer aside) with its place, turn, scale and opacity, the time of each
    // skeleton's animation and the particles of each system; then the bot's speed and the score.
    std::vector<std::string> runPicture() const
    {
        std::vector<std::string> lines;
        describe(*scene, "", lines);
        std::ostringstream state;
        state << "bot velocity " << botBody->getVelocity().x << "," << botBody->getVelocity().y << " camera "
              << scene->getCameraOffset() << " score " << scene->getScore();
        lines.push_back(state.str());
        return lines;
    }

    static void describe(const engine::Node& node, const std::string& path, std::vector<std::string>& lines)
    {
        std::ostringstream line;
        line << path << " at " << node.getPositionX() << "," << node.getPositionY() << " turn " << node.getRotation()
             << " scale " << node.getScaleX() << "," << node.getScaleY() << " opacity " << int{node.getOpacity()};
        if (const auto* const skeleton = dynamic_cast<const engine::SkeletonNode*>(&node)) {
            if (const std::shared_ptr<engine::TrackEntry> entry = skeleton->getCurrent(0)) {
                line << " animation " << entry->getAnimationName() << "@" << entry->getAnimationTime();
            }
        }
        if (const auto* const particles = dynamic_cast<const engine::ParticleSystem*>(&node)) {
            line << " particles " << particles->getParticleCount();
        }
        lines.push_back(line.str());
        int index = 0;
        for (const engine::Node* child : node.getChildren()) {
            const std::string& name = child->getName();
            if (name != PauseLayer::NODE_NAME && name != KLayer::FADING_LAYER_NAME) {
                describe(*child, path + "/" + std::to_string(index), lines);
            }
            ++index;
        }
    }
};

TEST_F(PauseTest, APausedRunStandsStillAndResumesFromTheSameInstant)
{
    placeBot(400.0f, 250.0f, {0.0f, 0.0f});
    // Above the climb's first second, where culling leaves it.
    const engine::RefPtr<Platform> sliding(addPlatform(MOVING, 300.0f, 3000.0f));
    addEnemy(WINGED_ENEMY, {200.0f, 3200.0f});
    addPowerUp(PowerUp::WING, bot->getPosition());
    runSeconds(1.0);
    ASSERT_EQ(scene->getPowerUpType(), PowerUp::WING);
    const std::vector<std::string> before = runPicture();
    const float slidingX = sliding->getPositionX();

    scene->onPauseGame();
    runSeconds(4.0);
    EXPECT_EQ(runPicture(), before);
    EXPECT_FLOAT_EQ(sliding->getPositionX(), slidingX);

    // The next frame takes the climb, the slide and the camera one frame on, and no more.
    const float camera = scene->getCameraOffset();
    scene->onResumeGame();
    runFrames(1);
    EXPECT_GT(std::fabs(sliding->getPositionX() - slidingX), 0.0f);
    EXPECT_LT(std::fabs(sliding->getPositionX() - slidingX), 5.0f);
    EXPECT_LT(std::fabs(scene->getCameraOffset() - camera), 60.0f);

    // The wing lasts 3.75 s, one of which had passed before the pause.
    runSeconds(2.6);
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::WING);
    runSeconds(0.3);
    EXPECT_EQ(scene->getPowerUpType(), PowerUp::NONE);
}

TEST_F(PauseTest, TheOverlayAndTheDialogsKeepTheirOwnTimeAndTheMusicChanges)
{
    scene->onPauseGame();
    const engine::Node* const overlay = scene->findDescendantByName(PauseLayer::NODE_NAME);
    ASSERT_NE(overlay, nullptr);
    const int opacity = overlay->getOpacity();
    runSeconds(1.0);
    EXPECT_NE(overlay->getOpacity(), opacity);
    EXPECT_TRUE(scene->isClockStopped());
    EXPECT_FALSE(scene->getFadingLayer()->isClockStopped());
    // The pause music has faded in for a second of its two.
    int pauseTrack = engine::AudioEngine::INVALID_AUDIO_ID;
    int volumeSteps = 0;
    for (const engine::AudioEvent& event : engine::AudioEngine::getInstance().getEventLog()) {
        if (event.type == engine::AudioEvent::Type::STARTED && event.file == "sounds/Music Pause.mp3") pauseTrack = event.audioId;
        if (event.type == engine::AudioEvent::Type::VOLUME_CHANGED && event.audioId == pauseTrack) ++volumeSteps;
    }
    EXPECT_NE(pauseTrack, engine::AudioEngine::INVALID_AUDIO_ID);
    EXPECT_GE(volumeSteps, 9);

    scene->onResumeGame();
    EXPECT_FALSE(scene->isClockStopped());
    EXPECT_TRUE(soundStarted("Music Gameplay.mp3"));
}

} // namespace
