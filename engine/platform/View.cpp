/*
 * Stores the view's title and frame size, plus one default frame size shared by the process.
 */
#include "engine/platform/View.h"

#include <utility>

namespace engine {
namespace {

// A function-local static is initialised on first use, whatever calls it first.
Size& defaultFrameSize()
{
    static Size size{540.0f, 960.0f};
    return size;
}

} // namespace

View::View(std::string windowTitle, const Size& frameSizeInPixels)
    : title(std::move(windowTitle)), frameSize(frameSizeInPixels)
{
}

void View::setDefaultFrameSize(const Size& pixels)
{
    defaultFrameSize() = pixels;
}

Size View::getDefaultFrameSize()
{
    return defaultFrameSize();
}

} // namespace engine
