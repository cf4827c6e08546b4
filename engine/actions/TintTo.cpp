/*
 * Moves a node's colour, channel by channel, from the one it has when the action starts to a
 * stored end colour. startWithTarget reads the starting colour, so it has to come before update,
 * which mixes the two by the fraction t.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

#include <new>

namespace engine {

bool TintTo::initTint(float seconds, const Color3B& color)
{
    toColor = color;
    return initWithDuration(seconds);
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    auto* action = new (std::nothrow) TintTo();
    return autoreleaseIfInitialised(action, action && action->initTint(duration, color));
}

TintTo* TintTo::create(float duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    return create(duration, Color3B{red, green, blue});
}

TintTo* TintTo::clone() const
{
    // Only the end colour is handed over; the copy reads its own starting colour when it is run.
    return withTag(create(duration, toColor));
}

void TintTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    fromColor = node->getColor();
}

void TintTo::update(float t)
{
    if (target == nullptr) return;
    target->setColor({lerpChannel(fromColor.r, toColor.r, t), lerpChannel(fromColor.g, toColor.g, t),
                      lerpChannel(fromColor.b, toColor.b, t)});
}

} // namespace engine
