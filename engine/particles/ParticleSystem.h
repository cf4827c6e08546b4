#pragma once

#include "engine/core/Color.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

// An emitter of small textured squares, read from the common particle property list
// (maxParticles, duration, particleLifespan, speed, angle, gravityx/gravityy,
// sourcePositionVariancex/y, start and finish colours and sizes, rotationStart/End, each with its
// variance, emitterType, positionType, blendFuncSource/Destination, textureFileName). It emits
// maxParticles / particleLifespan particles a second while it is active; a duration of -1 emits
// for ever. Every random draw goes through the shared random engine, so a seeded run repeats.
// The node's displayed colour and opacity multiply into every particle.
class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1.0f;

    // Gravity: particles fly off at a speed and angle and fall with gravity. Radius: they circle
    // the emitter while their radius shrinks from the start radius to the end radius.
    enum class Mode { GRAVITY, RADIUS };
    // Free: a particle stays where it was emitted when the emitter moves. Relative: particles
    // move with the emitter.
    enum class PositionType { FREE, RELATIVE };

    // Null when the file is missing or is not a particle property list.
    static ParticleSystem* create(const std::string& plistFile);

    bool initWithFile(const std::string& plistFile);
    // Texture names are looked up in `folder` first, then as they stand.
    bool initWithDictionary(const ValueMap& dictionary, const std::string& folder);

    // Removes the system from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool value) { autoRemoveOnFinish = value; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish; }
    void setPositionType(PositionType type) { positionType = type; }
    PositionType getPositionType() const { return positionType; }

    // Stops emitting; living particles finish their lives.
    void stopSystem();
    // Starts again from no particles.
    void resetSystem();
    bool isActive() const { return active; }
    std::size_t getParticleCount() const { return particles.size(); }

    float getDuration() const { return duration; }
    void setDuration(float seconds) { duration = seconds; }
    float getEmissionRate() const { return emissionRate; }
    void setEmissionRate(float perSecond) { emissionRate = perSecond > 0.0f ? perSecond : 0.0f; }
    int getTotalParticles() const { return totalParticles; }
    Mode getEmitterMode() const { return mode; }
    BlendMode getBlendMode() const { return blend; }
    void setBlendMode(BlendMode value) { blend = value; }
    Texture* getTexture() const { return texture.get(); }
    void setTexture(Texture* value) { texture = value; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 position;   // from the emitter's origin
        Vec2 birthPlace; // the emitter's origin in the world at birth (free particles)
        Vec2 direction;  // gravity mode: velocity
        float radialAcceleration;
        float tangentialAcceleration;
        float angle;        // radius mode, degrees
        float radius;       // radius mode
        float deltaRadius;  // radius mode, per second
        float degreesPerSecond;
        Color4F color;
        Color4F deltaColor;
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeToLive;
    };

    // Emitter settings, as read.
    struct Variation {
        float base = 0.0f;
        float variance = 0.0f;
        // base + variance * a draw in [-1, 1).
        float draw() const;
    };

    void emitParticle();
    void stepParticle(Particle& particle, float dt) const;

    int totalParticles = 0;
    float duration = DURATION_INFINITY;
    float emissionRate = 0.0f;
    Mode mode = Mode::GRAVITY;
    PositionType positionType = PositionType::FREE;
    BlendMode blend = BlendMode::NORMAL;
    RefPtr<Texture> texture;

    Variation life;
    Variation speed;
    Variation angle;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    Variation radialAcceleration;
    Variation tangentialAcceleration;
    Variation startRadius;
    Variation endRadius;
    Variation rotatePerSecond;
    Variation startSize;
    Variation endSize;
    bool endSizeEqualsStart = false;
    Variation startSpin;
    Variation endSpin;
    Variation startColor[4];
    Variation endColor[4];

    bool active = true;
    bool autoRemoveOnFinish = false;
    float elapsed = 0.0f;
    float emitCounter = 0.0f;
    std::vector<Particle> particles;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
