#pragma once

#include "engine/scene/Label.h"

#include <cstdint>
#include <string>

enum LABEL_TYPE : std::int32_t {
    LABEL_TYPE_OLD_TTF = 0,
    LABEL_TYPE_NEW_TTF = 1,
};

// The one text label of the game: every caption, score, price and dialog text, in the game's font
// at the size the caller chooses, each line centred.
class KvoLabel : public engine::Label {
public:
    static constexpr const char* FONT_FILE = "fonts/MuseoSansRounded-1000.ttf";

    // Null when the type is not LABEL_TYPE_NEW_TTF or the font cannot be used.
    static KvoLabel* create(const std::string& text, float size, LABEL_TYPE type);

    ~KvoLabel() override;

    using engine::Label::init;
    bool init(const std::string& text, float size, LABEL_TYPE type);
    bool initWithNewTTF(const std::string& text, float size);
    // The old kind of label is not made any more: always false.
    bool initWithOldTTF(const std::string& text, float size);

    // Colours the glyphs, fully opaque; the node's own colour and opacity stay as they are. The
    // Color3B form is the node's colour, as for any node.
    using engine::Label::setColor;
    void setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);

    LABEL_TYPE getLabelType() const { return labelType; }

protected:
    KvoLabel() = default;

private:
    LABEL_TYPE labelType = LABEL_TYPE_OLD_TTF;
};
