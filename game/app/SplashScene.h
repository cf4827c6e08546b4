#pragma once

#include "engine/scene/ColorLayer.h"

namespace engine {
class Scene;
class Texture;
} // namespace engine

// The first screen: the maker's logo on red while every large picture of the game loads in the
// background. When the last load has completed it registers the sprite sheets, preloads the
// sounds and, a tenth of a second later, hands over to the home screen. The back key quits.
class SplashScene : public engine::ColorLayer {
public:
    static constexpr int TEXTURE_COUNT = 40;

    // A new scene holding the splash layer (empty if the layer could not be made).
    static engine::Scene* createScene();
    static SplashScene* create();

    bool init() override;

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
