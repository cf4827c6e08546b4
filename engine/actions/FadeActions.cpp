/*
 * Blends a node's opacity from the value read at the start to a stored goal. FadeIn and FadeOut
 * only fix that goal at 255 or 0 and inherit the rest, so a fade begun halfway carries on from
 * there without a jump.
 */
#include "engine/actions/FadeActions.h"

#include "engine/actions/Interpolation.h"
#include "engine/scene/Node.h"

#include <new>

namespace engine {

bool FadeTo::initFade(float seconds, std::uint8_t opacity)
{
    toOpacity = opacity;
    return initWithDuration(seconds);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    auto* action = new (std::nothrow) FadeTo();
    return autoreleaseIfInitialised(action, action && action->initFade(duration, opacity));
}

FadeTo* FadeTo::clone() const
{
    return withTag(create(duration, toOpacity));
}

void FadeTo::startWithTarget(Node* node)
{
    ActionInterval::startWithTarget(node);
    // Read at each start, not at creation, so a repeated run begins from the opacity the node has
    // then.
    fromOpacity = node->getOpacity();
}

void FadeTo::update(float t)
{
    // Halfway from 255 to 0 the blend is 127.5, which rounds to 128.
    if (target) target->setOpacity(lerpChannel(fromOpacity, toOpacity, t));
}

FadeIn* FadeIn::create(float duration)
{
    auto* action = new (std::nothrow) FadeIn();
    return autoreleaseIfInitialised(action, action && action->initFade(duration, 255));
}

FadeIn* FadeIn::clone() const
{
    return withTag(create(duration));
}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new (std::nothrow) FadeOut();
    return autoreleaseIfInitialised(action, action && action->initFade(duration, 0));
}

FadeOut* FadeOut::clone() const
{
    return withTag(create(duration));
}

} // namespace engine
