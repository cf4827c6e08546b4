/*
 * Loads a skeleton through the asset lookup and finds its parts by name. Each lookup is a linear
 * scan in stored order that gives an index, or a pointer into this object's own lists, which is
 * good only while the SkeletonData lives.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

template <typename T>
int indexOfName(const std::vector<T>& items, const std::string& name)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

std::shared_ptr<const SkeletonData> SkeletonData::loadFromFile(const std::string& file, float scale)
{
    return parse(FileUtils::getInstance().getStringFromFile(file), scale);
}

int SkeletonData::findBone(const std::string& boneName) const
{
    return indexOfName(bones, boneName);
}

int SkeletonData::findSlot(const std::string& slotName) const
{
    return indexOfName(slots, slotName);
}

const SkeletonSkin* SkeletonData::findSkin(const std::string& skinName) const
{
    // A skin gives its name through getName() and not a name member, so indexOfName cannot serve
    // here.
    for (const SkeletonSkin& skin : skins) {
        if (skin.getName() == skinName) {
            return &skin;
        }
    }
    return nullptr;
}

const SkeletonAnimation* SkeletonData::findAnimation(const std::string& animationName) const
{
    const int index = indexOfName(animations, animationName);
    return index < 0 ? nullptr : &animations[static_cast<std::size_t>(index)];
}

} // namespace engine
