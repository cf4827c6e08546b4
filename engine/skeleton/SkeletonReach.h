#pragma once

#include "engine/core/Rect.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>

namespace engine {

// The box, in the skeleton's own space, that its region attachments cover in the setup pose and
// in every animation (sampled every few hundredths of a second, end included) with every skin:
// where a skeleton may show whatever its animations are doing. Empty for a skeleton without
// regions.
Rect skeletonReach(const std::shared_ptr<const SkeletonData>& data);

} // namespace engine
