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
//
// A label keeps inside the frame, button or panel it is shown on: when its parent's box holds the
// label's position, the text may reach as far as the nearest edge of that box on each side of the
// label's anchor, less a side margin of SIDE_MARGIN_SHARE of its size that keeps it clear of
// rounded corners. A text too large for that room (a long translation) is drawn smaller, down to
// MIN_FIT_SHARE of the chosen size; a text that fits keeps the chosen size. The room is measured
// when the label enters the screen and whenever its text changes.
class KvoLabel : public engine::Label {
public:
    static constexpr const char* FONT_FILE = "fonts/MuseoSansRounded-1000.ttf";
    // Below this share of its size a text is no pleasure to read; it then runs over instead.
    static constexpr float MIN_FIT_SHARE = 0.6f;
    static constexpr float SIDE_MARGIN_SHARE = 0.3f;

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

    // The text, drawn at the chosen size or as much smaller as its room needs.
    void setString(const std::string& text);
    // The size the caller chose; the drawn size is getTTFConfig().fontSize.
    float getChosenSize() const { return chosenSize; }

    void onEnter() override;

    LABEL_TYPE getLabelType() const { return labelType; }

protected:
    KvoLabel() = default;

private:
    void fitIntoParent();
    void drawAtSize(float size);

    LABEL_TYPE labelType = LABEL_TYPE_OLD_TTF;
    float chosenSize = 0.0f;
};
