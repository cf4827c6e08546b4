/*
 * Draws one picture that the widget owns and takes its size from, and remembers the picture's name
 * and source so that a clone can load its own.
 */
#include "engine/widgets/TouchableImage.h"

#include <new>

namespace engine {

TouchableImage* TouchableImage::create()
{
    auto* image = new (std::nothrow) TouchableImage();
    return autoreleaseIfInitialised(image, image && image->init());
}

TouchableImage* TouchableImage::create(const std::string& picture, PictureSource source)
{
    TouchableImage* const image = create();
    if (image != nullptr) {
        image->loadPicture(picture, source);
    }
    return image;
}

bool TouchableImage::init()
{
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void TouchableImage::loadPicture(const std::string& file, PictureSource source)
{
    pictureName = file;
    pictureSource = source;
    // Qualified because this class's own `loadPicture` hides the base's static one.
    picture = Widget::loadPicture(file, source);
    if (picture) {
        // The corner anchor lines the picture up with the content rectangle, whose local origin is
        // its lower left corner.
        picture->setAnchorPoint({0.0f, 0.0f});
        setContentSize(picture->getContentSize());
    } else {
        setContentSize({});
    }
}

void TouchableImage::draw(Renderer& renderer, const AffineTransform& transform)
{
    if (picture) {
        drawPart(*picture, renderer, transform);
    }
}

Widget* TouchableImage::createCloneInstance() const
{
    return TouchableImage::create();
}

void TouchableImage::copyProperties(const Widget& source)
{
    Widget::copyProperties(source);
    // From a source of another kind only the base settings are taken.
    if (const auto* image = dynamic_cast<const TouchableImage*>(&source)) {
        loadPicture(image->pictureName, image->pictureSource);
    }
}

} // namespace engine
