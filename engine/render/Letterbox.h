#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Size.h"

namespace engine {

// Where a frame is shown in an area of another shape: as large as fits while keeping the frame's
// aspect, centred, the bars on either side left empty. Centred, the rectangle reads the same from
// a top-left origin (windows) as from a bottom-left one. Empty when either size is.
Rect letterbox(const Size& frame, const Size& area);

} // namespace engine
