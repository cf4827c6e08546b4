#include "game/ui/KvoLabel.h"

#include <new>

KvoLabel* KvoLabel::create(const std::string& caption, float size, LABEL_TYPE type)
{
    auto* const label = new (std::nothrow) KvoLabel();
    if (label == nullptr) return nullptr;
    if (!label->init(caption, size, type)) {
        delete label;
        return nullptr;
    }
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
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
    return setTTFConfig(font);
}

bool KvoLabel::initWithOldTTF(const std::string&, float)
{
    return false;
}

void KvoLabel::setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    setTextColor({r, g, b, 255});
}
