#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

#include <string>

namespace engine {

// A picture that can take touches (off until `setTouchEnabled(true)`). Anchored at its centre, of
// its picture's size; a missing picture leaves it empty and of size zero.
class TouchableImage : public Widget {
public:
    static TouchableImage* create();
    static TouchableImage* create(const std::string& picture, PictureSource source = PictureSource::FILE);

    bool init() override;
    // Replaces the picture; the content size follows it.
    void loadPicture(const std::string& picture, PictureSource source = PictureSource::FILE);

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    TouchableImage() = default;

    Widget* createCloneInstance() const override;
    void copyProperties(const Widget& source) override;

private:
    RefPtr<Sprite> picture;
    std::string pictureName;
    PictureSource pictureSource = PictureSource::FILE;
};

} // namespace engine
