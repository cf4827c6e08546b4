/*
 * Draws text at a chosen size and shrinks it until it fits the box of its parent. Creation loads
 * the font and records the size; every later change of text, and every entry into a scene, starts
 * again from that size and measures the result. Parent, position and anchor are read only at those
 * moments, so moving a label or resizing its parent afterwards does not fit it again.
 */
#include "game/ui/KvoLabel.h"

#include <algorithm>
#include <limits>
#include <new>
#include <optional>

namespace {

// How far a text may reach from its anchor to the edges of its parent's box, keeping `margin`
// clear at the left and right, or nothing when the parent has no box or the label sits outside it.
std::optional<engine::Size> roomInParent(const engine::Node& label, float margin)
{
    const engine::Node* const parent = label.getParent();
    if (parent == nullptr) return std::nullopt;
    const engine::Size& box = parent->getContentSize();
    const engine::Vec2& at = label.getPosition();
    // The size test is negated so that a NaN size is turned away along with zero and negative
    // ones.
    if (!(box.width > 0.0f && box.height > 0.0f) || at.x < 0.0f || at.y < 0.0f || at.x > box.width || at.y > box.height) {
        return std::nullopt;
    }
    const engine::Vec2& anchor = label.getAnchorPoint();
    // The tighter side limits the whole text: at position 30 in a length of 100 with share 0.5,
    // before is 60 and after is 140, so 60 is the limit. A share of 0 or 1 leaves no text on one
    // side, which then sets no limit and is not divided by zero.
    const auto reach = [](float position, float length, float share) {
        constexpr float UNBOUNDED = std::numeric_limits<float>::max();
        const float before = share > 0.0f ? position / share : UNBOUNDED;
        const float after = share < 1.0f ? (length - position) / (1.0f - share) : UNBOUNDED;
        return std::max(0.0f, std::min(before, after));
    };
    return engine::Size{reach(at.x - margin, box.width - 2.0f * margin, anchor.x), reach(at.y, box.height, anchor.y)};
}

bool fitsInto(const engine::Size& drawn, const engine::Size& room)
{
    return drawn.width <= room.width && drawn.height <= room.height;
}

} // namespace

KvoLabel* KvoLabel::create(const std::string& caption, float size, LABEL_TYPE type)
{
    auto* const label = new (std::nothrow) KvoLabel();
    if (label == nullptr) return nullptr;
    if (!label->init(caption, size, type)) {
        delete label;
        return nullptr;
    }
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // The init methods ignore the caption, so the text is set here, once the font is in place.
    // There is no parent yet, so it stays at the chosen size.
    label->setString(caption);
    label->autorelease();
    return label;
}

KvoLabel::~KvoLabel() = default;

bool KvoLabel::init(const std::string& caption, float size, LABEL_TYPE type)
{
    if (!engine::Label::init()) return false;
    switch (type) {
    case LABEL_TYPE_NEW_TTF:
        return initWithNewTTF(caption, size);
    case LABEL_TYPE_OLD_TTF:
        return initWithOldTTF(caption, size);
    }
    return false;
}

bool KvoLabel::initWithNewTTF(const std::string&, float size)
{
    labelType = LABEL_TYPE_NEW_TTF;
    engine::TTFConfig font;
    font.fontFilePath = FONT_FILE;
    font.fontSize = size;
    font.outlineSize = 0;
    if (!setTTFConfig(font)) return false;
    chosenSize = size;
    return true;
}

bool KvoLabel::initWithOldTTF(const std::string&, float)
{
    return false;
}

void KvoLabel::setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    setTextColor({r, g, b, 255});
}

void KvoLabel::setString(const std::string& caption)
{
    // An equal text returns early and is not measured again.
    if (caption == getString()) return;
    engine::Label::setString(caption);
    fitIntoParent();
}

void KvoLabel::onEnter()
{
    engine::Label::onEnter();
    fitIntoParent();
}

void KvoLabel::fitIntoParent()
{
    if (!(chosenSize > 0.0f)) return;
    // Starting from the chosen size lets a short text grow back after a long one was shrunk.
    drawAtSize(chosenSize);
    const std::optional<engine::Size> room = roomInParent(*this, chosenSize * SIDE_MARGIN_SHARE);
    if (!room) return;
    // Glyph widths do not scale exactly with the size, so the first guess is checked and refined.
    constexpr int MAX_TRIES = 4;
    const float smallest = chosenSize * MIN_FIT_SHARE;
    for (int tries = 0; tries < MAX_TRIES && !fitsInto(getContentSize(), *room); ++tries) {
        const engine::Size& drawn = getContentSize();
        const float current = getTTFConfig().fontSize;
        if (current <= smallest) return;
        const float share = std::min(room->width / drawn.width, room->height / drawn.height);
        // At size 50, a text 600 wide in a room of 480 has share 0.8 and is redrawn at 40; the
        // floor is 30. Taking off at least half a unit keeps the loop moving when the share is
        // close to 1.
        drawAtSize(std::max(smallest, std::min(current * share, current - 0.5f)));
    }
}

void KvoLabel::drawAtSize(float size)
{
    if (getTTFConfig().fontSize == size) return;
    // The copy carries the font file and outline over, so only the size changes.
    engine::TTFConfig font = getTTFConfig();
    font.fontSize = size;
    setTTFConfig(font);
}
