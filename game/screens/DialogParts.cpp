/*
 * Places labels and a close button at fixed points of a parent, which is left untouched if
 * creation fails. fractionOf turns a share of a node's size into such a point.
 */
#include "game/screens/DialogParts.h"

#include "game/ui/KvoLabel.h"

#include "engine/scene/Sprite.h"

namespace {

constexpr const char* CLOSE_BUTTON_FRAME = "btn-close.png";
constexpr float CLOSE_BUTTON_INSET = 50.0f;

} // namespace

// For a node of 600 by 400, (0.5, 0.85) gives (300, 340). The result is a plain point and does not
// follow a later change of size.
engine::Vec2 fractionOf(const engine::Node& node, const engine::Vec2& fraction)
{
    const engine::Size& size = node.getContentSize();
    return {fraction.x * size.width, fraction.y * size.height};
}

KvoLabel* addText(engine::Node& parent, const std::string& text, float size, const engine::Color3B& colour,
                  const engine::Vec2& position, const engine::Vec2& anchor)
{
    KvoLabel* const label = KvoLabel::create(text, size, LABEL_TYPE_NEW_TTF);
    if (label == nullptr) return nullptr;
    label->setColor(colour.r, colour.g, colour.b);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent.addChild(label);
    return label;
}

engine::Sprite* addCloseButton(engine::Node& parent, const engine::Size& visibleSize, int tag)
{
    engine::Sprite* const button = engine::Sprite::createWithSpriteFrameName(CLOSE_BUTTON_FRAME);
    if (button == nullptr) return nullptr;
    button->setColor(engine::Color3B::black());
    // With a visible size of 640 by 960 the button belongs at (590, 910), converted by the
    // parent's placement at this moment; moving the parent afterwards moves the button too.
    button->setPosition(parent.convertToNodeSpace(
        {visibleSize.width - CLOSE_BUTTON_INSET, visibleSize.height - CLOSE_BUTTON_INSET}));
    button->setTag(tag);
    parent.addChild(button);
    return button;
}
