#pragma once

#include "engine/scene/ColorLayer.h"

namespace engine {
class Scene;
class Texture;
} // namespace engine

// The first screen: the maker's logo on red while every large picture of the game loads in the
// background. When the last load has completed it registers the sprite sheets, preloads the
// sounds and, a tenth of a second later, hands over to the home screen. The back key quits.
// When the home screen cannot be built (a file it needs did not load), that is told and the game
// ends rather than waiting on the splash for ever. Its own sheet, the logo's, shown nowhere else,
// is let go as it leaves.
class SplashScene : public engine::ColorLayer {
public:
    static constexpr int TEXTURE_COUNT = 40;
    static constexpr const char* NOT_STARTED_TITLE = "The game cannot start";
    static constexpr const char* NOT_STARTED_TEXT =
        "The home screen could not be built because a game file did not load. Reinstalling the game brings "
        "its files back.";

    // A new scene holding the splash layer (empty if the layer could not be made).
    static engine::Scene* createScene();
    static SplashScene* create();

    bool init() override;
    void onExit() override;

    // Completion of one background load, with or without a texture.
    void textureLoadedCallBack(engine::Texture* texture);
    // The hand-over.
    void sheduleCallback(float dt);

    int getLoadedTextureCount() const { return loadedTextureCount; }

protected:
    SplashScene() = default;

private:
    void addLogo();
    void loadTexturesInBackground();

    int loadedTextureCount = 0;
};
