/*
 * Builds labels, pictures, panels and a close button for the bonus dialogs. When creation fails,
 * the builders return null before touching the parent. All but the close button are placed by
 * fraction and so follow the parent when its size changes; the close button gets a fixed point,
 * which a caller may replace with a fraction.
 */
#include "game/screens/DialogContent.h"

#include "game/ui/KvoLabel.h"

#include "engine/scene/NineSliceSprite.h"
#include "engine/scene/Sprite.h"

KvoLabel* addLabel(engine::Node& parent, const std::string& text, float size, const engine::Color3B& colour,
                   const engine::Vec2& fraction)
{
    KvoLabel* const label = KvoLabel::create(text, size, LABEL_TYPE_NEW_TTF);
    if (label == nullptr) return nullptr;
    label->setColor(colour.r, colour.g, colour.b);
    parent.addChild(label);
    label->setNormalizedPosition(fraction);
    return label;
}

engine::Sprite* addPicture(engine::Node& parent, const std::string& frameName, const engine::Vec2& fraction)
{
    engine::Sprite* const picture = engine::Sprite::createWithSpriteFrameName(frameName);
    if (picture == nullptr) return nullptr;
    parent.addChild(picture);
    picture->setNormalizedPosition(fraction);
    return picture;
}

engine::Sprite* addCloseButton(engine::Node& frame, const engine::Vec2& position)
{
    // Equal to TAG_CLOSE in both Bonus and DailyBonus, whose click handlers hide the dialog on it;
    // the three must stay the same.
    constexpr int CLOSE_TAG = 0;
    engine::Sprite* const close = engine::Sprite::createWithSpriteFrameName("btn-close.png");
    if (close == nullptr) return nullptr;
    close->setColor(engine::Color3B::black());
    close->setTag(CLOSE_TAG);
    close->setPosition(position);
    frame.addChild(close);
    return close;
}

engine::NineSliceSprite* addPanel(engine::Node& parent, const std::string& frameName, float inset,
                                  const engine::Size& size, const engine::Vec2& fraction)
{
    engine::NineSliceSprite* const panel = engine::NineSliceSprite::createWithSpriteFrameName(frameName);
    if (panel == nullptr) return nullptr;
    // The insets mark off the corners that are not stretched: 48 on a panel of 152 by 202 leaves a
    // middle of 56 by 106 to stretch.
    panel->setInsetLeft(inset);
    panel->setInsetTop(inset);
    panel->setInsetRight(inset);
    panel->setInsetBottom(inset);
    panel->setPreferredSize(size);
    parent.addChild(panel);
    panel->setNormalizedPosition(fraction);
    return panel;
}
