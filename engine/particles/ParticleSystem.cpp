/*
 * Simulates and draws a particle effect configured from a property list. Loading fills the
 * emitter's ranges; each update then emits, advances and removes particles, and draw turns the
 * living ones into a single batch of triangles. Values that change over a particle's life are
 * turned at birth into per-second rates, so stepping needs little beyond the particle itself and
 * dt. The vertex and index vectors are scratch space, refilled at each draw and kept as members to
 * reuse their memory.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/platform/PropertyList.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/NodeColor.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace engine {
namespace {

// More than any effect needs; a file asking for more is cut down to this.
constexpr int MOST_PARTICLES = 10000;
constexpr float GL_ONE = 1.0f;
// No effect needs a number of this size; a larger one is cut down to it, so that no sum or product
// of the file's numbers overflows.
constexpr float MOST_MAGNITUDE = 1e6f;
constexpr float RADIANS_PER_DEGREE = 3.14159265358979f / 180.0f;

// Numbers from the file, within MOST_MAGNITUDE; anything missing, of the wrong type or not finite
// reads as the fallback.
float number(const ValueMap& map, const char* key, float fallback = 0.0f)
{
    const auto found = map.find(key);
    if (found == map.end()) return fallback;
    const Value& entry = found->second;
    if (!entry.isNumber() && entry.getType() != Value::Type::STRING) return fallback;
    const float value = entry.asFloat();
    // The finite test must come before the clamp: an infinity would otherwise become a million
    // instead of the fallback, and a NaN would pass through.
    return std::isfinite(value) ? std::clamp(value, -MOST_MAGNITUDE, MOST_MAGNITUDE) : fallback;
}

float clampUnit(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Keeps the slash, so "fx/fire.plist" gives "fx/", ready to be joined to a file name; a bare file
// name gives an empty string.
std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash + 1);
}

} // namespace

float ParticleSystem::Variation::draw() const
{
    // With base 10 and variance 3 the result lies between 7 and 13. A zero variance still consumes
    // a random number.
    return base + variance * randomReal(-1.0f, 1.0f);
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile)
{
    auto* system = new (std::nothrow) ParticleSystem();
    return autoreleaseIfInitialised(system, system && system->initWithFile(plistFile));
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    const ValueMap dictionary = PropertyList::readDictionary(plistFile);
    return !dictionary.empty() && initWithDictionary(dictionary, folderOf(plistFile));
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& folder)
{
    // The key test runs first, so an unsuitable list fails before the node is set up. A key that
    // is present but of the wrong type passes and gives a capacity of zero, which emits nothing.
    if (d.count("maxParticles") == 0 || !Node::init()) return false;
    totalParticles = static_cast<int>(std::clamp(number(d, "maxParticles"), 0.0f, static_cast<float>(MOST_PARTICLES)));
    duration = number(d, "duration", DURATION_INFINITY);
    life = {std::max(0.0f, number(d, "particleLifespan")), number(d, "particleLifespanVariance")};
    // 200 particles with a life of 4 seconds give 50 a second. A life of zero gives a rate of
    // zero, which update treats as no emission, and avoids the division.
    emissionRate = life.base > 0.0f ? static_cast<float>(totalParticles) / life.base : 0.0f;
    angle = {number(d, "angle"), number(d, "angleVariance")};
    mode = number(d, "emitterType") == 1.0f ? Mode::RADIUS : Mode::GRAVITY;
    // 0 free; 1 relative and 2 grouped both move with the emitter here.
    positionType = number(d, "positionType") == 0.0f ? PositionType::FREE : PositionType::RELATIVE;
    speed = {number(d, "speed"), number(d, "speedVariance")};
    gravity = {number(d, "gravityx"), number(d, "gravityy")};
    sourcePositionVariance = {number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey")};
    radialAcceleration = {number(d, "radialAcceleration"), number(d, "radialAccelVariance")};
    tangentialAcceleration = {number(d, "tangentialAcceleration"), number(d, "tangentialAccelVariance")};
    // The list's maximum radius is where a particle starts and its minimum is where it ends.
    startRadius = {number(d, "maxRadius"), number(d, "maxRadiusVariance")};
    endRadius = {number(d, "minRadius"), number(d, "minRadiusVariance")};
    rotatePerSecond = {number(d, "rotatePerSecond"), number(d, "rotatePerSecondVariance")};
    startSize = {number(d, "startParticleSize"), number(d, "startParticleSizeVariance")};
    endSize = {number(d, "finishParticleSize"), number(d, "finishParticleSizeVariance")};
    // A finish size of exactly -1 makes each particle keep the size it drew at birth, so its size
    // rate is zero.
    endSizeEqualsStart = endSize.base == -1.0f;
    startSpin = {number(d, "rotationStart"), number(d, "rotationStartVariance")};
    endSpin = {number(d, "rotationEnd"), number(d, "rotationEndVariance")};
    // Completes keys such as startColorRed and finishColorVarianceAlpha. The order matters:
    // emitParticle reads the indices as red, green, blue, alpha.
    const char* const channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int c = 0; c < 4; ++c) {
        const std::string channel = channels[c];
        startColor[c] = {number(d, ("startColor" + channel).c_str()), number(d, ("startColorVariance" + channel).c_str())};
        endColor[c] = {number(d, ("finishColor" + channel).c_str()), number(d, ("finishColorVariance" + channel).c_str())};
    }
    // Only the destination factor decides. A value that truncates to 1 adds; anything else, a
    // missing key included, blends normally.
    blend = std::trunc(number(d, "blendFuncDestination")) == GL_ONE ? BlendMode::ADDITIVE : BlendMode::NORMAL;

    const auto textureName = d.find("textureFileName");
    if (textureName != d.end() && !textureName->second.asString().empty()) {
        const std::string file = textureName->second.asString();
        TextureCache& cache = TextureCache::getInstance();
        Texture* found = folder.empty() ? nullptr : cache.addImage(folder + file);
        if (found == nullptr) found = cache.addImage(file);
        // A null result is stored too and loading still succeeds, so a missing image does not fail
        // the whole system.
        texture = found;
    }
    particles.reserve(static_cast<std::size_t>(totalParticles));
    return true;
}

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::stopSystem()
{
    active = false;
    elapsed = duration;
    emitCounter = 0.0f;
}

void ParticleSystem::resetSystem()
{
    active = true;
    elapsed = 0.0f;
    emitCounter = 0.0f;
    // Clearing keeps the reserved capacity, so the restarted effect can fill up again without
    // reallocating.
    particles.clear();
}

void ParticleSystem::emitParticle()
{
    // Zeroes every field first, so those belonging to the other mode are never left undefined.
    Particle p{};
    // A life drawn below zero becomes zero, and such a particle is dropped by the same update that
    // emitted it.
    p.timeToLive = std::max(0.0f, life.draw());
    p.position = {sourcePositionVariance.x * randomReal(-1.0f, 1.0f), sourcePositionVariance.y * randomReal(-1.0f, 1.0f)};
    // Recorded whatever the position type, so the type can be changed while particles are alive.
    p.birthPlace = convertToWorldSpace({});

    float start[4];
    float end[4];
    for (int c = 0; c < 4; ++c) {
        start[c] = clampUnit(startColor[c].draw());
        end[c] = clampUnit(endColor[c].draw());
    }
    // Divisor for the rates below: red going from 1 to 0 over 2 seconds changes by -0.5 a second.
    // A zero life divides by 1 instead, which keeps the rates finite.
    const float lifetime = p.timeToLive > 0.0f ? p.timeToLive : 1.0f;
    p.color = {start[0], start[1], start[2], start[3]};
    p.deltaColor = {(end[0] - start[0]) / lifetime, (end[1] - start[1]) / lifetime, (end[2] - start[2]) / lifetime,
                    (end[3] - start[3]) / lifetime};

    p.size = std::max(0.0f, startSize.draw());
    const float finalSize = endSizeEqualsStart ? p.size : std::max(0.0f, endSize.draw());
    p.deltaSize = (finalSize - p.size) / lifetime;
    p.rotation = startSpin.draw();
    p.deltaRotation = (endSpin.draw() - p.rotation) / lifetime;

    // One draw serves both modes: the launch heading in gravity mode, the starting place on the
    // circle in radius mode.
    const float direction = angle.draw();
    if (mode == Mode::GRAVITY) {
        const float radians = direction * RADIANS_PER_DEGREE;
        p.direction = Vec2{std::cos(radians), std::sin(radians)} * speed.draw();
        p.radialAcceleration = radialAcceleration.draw();
        p.tangentialAcceleration = tangentialAcceleration.draw();
    } else {
        p.angle = direction;
        p.radius = startRadius.draw();
        p.deltaRadius = (endRadius.draw() - p.radius) / lifetime;
        p.degreesPerSecond = rotatePerSecond.draw();
    }
    particles.push_back(p);
}

void ParticleSystem::stepParticle(Particle& p, float dt) const
{
    if (mode == Mode::GRAVITY) {
        const Vec2 radial = p.position.normalized() * p.radialAcceleration;
        const Vec2 tangential = Vec2{-radial.y, radial.x}.normalized() * p.tangentialAcceleration;
        // Velocity changes before position, so the step already uses the new speed: from rest,
        // with gravity of -100 alone and a dt of 0.1, the velocity becomes -10 and the particle
        // drops by 1.
        p.direction += (radial + tangential + gravity) * dt;
        p.position += p.direction * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        const float radians = p.angle * RADIANS_PER_DEGREE;
        // Position is recomputed from angle and radius, replacing the offset set at birth. The
        // minus signs put the particle opposite its angle: at 0 degrees and radius 50 it sits at
        // (-50, 0).
        p.position = Vec2{-std::cos(radians), -std::sin(radians)} * p.radius;
    }
    p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
               p.color.a + p.deltaColor.a * dt};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt)
{
    if (active && emissionRate > 0.0f) {
        const float interval = 1.0f / emissionRate;
        emitCounter += dt;
        // At 50 a second the interval is 0.02, so a dt of 0.05 from an empty counter emits two
        // particles and carries 0.01 over. Keeping the remainder holds the average rate steady at
        // uneven frame times.
        while (particles.size() < static_cast<std::size_t>(totalParticles) && emitCounter > interval) {
            emitParticle();
            emitCounter -= interval;
        }
        // A full system saves up at most one interval; otherwise the time spent waiting would come
        // out as a burst once places became free.
        if (particles.size() >= static_cast<std::size_t>(totalParticles)) emitCounter = std::min(emitCounter, interval);
    }
    if (active) {
        // Counted after emission, so the frame that reaches the duration still emits its share.
        elapsed += dt;
        if (duration != DURATION_INFINITY && elapsed >= duration) stopSystem();
    }

    for (Particle& particle : particles) {
        particle.timeToLive -= dt;
        // Particles emitted in this update are aged and moved by the full dt as well; expired ones
        // are skipped and erased below.
        if (particle.timeToLive > 0.0f) stepParticle(particle, dt);
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& particle) { return particle.timeToLive <= 0.0f; }),
                    particles.end());

    // Stays last, because leaving the parent can release the final reference to this node and no
    // member may be used after that.
    if (!active && particles.empty() && autoRemoveOnFinish) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (particles.empty()) return;
    const AffineTransform worldToNode = getWorldToNodeTransform();
    const Color4B tint = displayedColor4B(*this);
    vertices.clear();
    indices.clear();
    for (const Particle& p : particles) {
        // Mapping the birth place into the node's present space cancels the emitter's movement
        // since then. If an unrotated, unscaled emitter moved from x 100 to 130, the birth place
        // maps to -30.
        const Vec2 centre = positionType == PositionType::FREE ? worldToNode.apply(p.birthPlace) + p.position : p.position;
        const float half = p.size * 0.5f;
        // Clockwise in degrees, like node rotation.
        const float radians = -p.rotation * RADIANS_PER_DEGREE;
        // Half edges of the rotated square; the corners are the centre plus or minus both. At size
        // 10 without rotation they are (5, 0) and (0, 5).
        const Vec2 across = Vec2{std::cos(radians), std::sin(radians)} * half;
        const Vec2 up{-across.y, across.x};
        // Stepping can carry a channel past its range, and the narrowing cast would wrap: 1.02
        // would give 260 and end up as 4. Clamping first gives 255.
        const auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(clampUnit(v) * 255.0f)); };
        const Color4B color = multiplyColors({channel(p.color.r), channel(p.color.g), channel(p.color.b), channel(p.color.a)}, tint);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(makeVertex(transform, centre - across - up, color, {0.0f, 1.0f}));
        vertices.push_back(makeVertex(transform, centre + across - up, color, {1.0f, 1.0f}));
        vertices.push_back(makeVertex(transform, centre - across + up, color, {0.0f, 0.0f}));
        vertices.push_back(makeVertex(transform, centre + across + up, color, {1.0f, 0.0f}));
        // Two triangles sharing corners 1 and 2. The base offset moves them to this particle's own
        // vertices, 4 to 7 for the second one.
        for (const int corner : {0, 1, 2, 2, 1, 3}) indices.push_back(base + corner);
    }
    renderer.drawTriangles(texture.get(), blend, vertices.data(), vertices.size(), indices.data(), indices.size());
}

} // namespace engine
