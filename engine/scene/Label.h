#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// The font of a TrueType label: a font file looked up through FileUtils, its size in points and
// the width of an outline around the glyphs (0 for none).
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12.0f;
    int outlineSize = 0;
};

// Text drawn with a TrueType font: one or more lines ('\n', or wrapped at the width of its
// dimensions), each aligned left, centred or right; the glyphs take the text colour and the
// outline its own colour, while the node's colour (white unless set) and displayed opacity
// multiply over both. The content size is the drawn text's (or the dimensions where set).
// Anchored at its centre. A change measures the text at once (the content size is always the
// text's), while its picture is drawn only when the label is next drawn, once for all the changes
// made since.
class Label : public Node {
public:
    // No font yet: nothing is drawn until `setTTFConfig` succeeds.
    static Label* create();
    // Null when the font file is missing or does not open.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT, float maxLineWidth = 0.0f);

    bool init() override;
    // False (and the label unchanged) when the font file is missing or does not open.
    bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return config; }

    void setString(const std::string& text);
    const std::string& getString() const { return text; }

    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment; }
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);

    // Points added to the font's line distance; negative values pull the lines together.
    void setLineSpacing(float points);
    float getLineSpacing() const { return lineSpacing; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor; }
    void enableOutline(const Color4B& color, int size);
    void disableOutline() { enableOutline(outlineColor, 0); }

    // A width wraps the lines; a height fixes the label's height. 0 fits the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions; }
    void setWidth(float width) { setDimensions(width, dimensions.height); }
    void setMaxLineWidth(float width) { setDimensions(width, dimensions.height); }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // How many times this label drew its text into a picture: for tests and benchmarks.
    int getPictureRenderCount() const { return pictureRenders; }

protected:
    Label() = default;

private:
    TextLayout makeLayout() const;
    // After a change of what decides the text's size: measures it, and the picture is drawn again.
    void updateContent();
    // After a change of colours alone.
    void invalidatePicture();
    void renderPicture();

    TTFConfig config;
    std::string fontPath;
    std::string text;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    float lineSpacing = 0.0f;
    Color4B textColor{255, 255, 255, 255};
    Color4B outlineColor{0, 0, 0, 255};
    Size dimensions;
    RefPtr<Texture> texture;
    bool pictureStale = false;
    int pictureRenders = 0;
};

} // namespace engine
