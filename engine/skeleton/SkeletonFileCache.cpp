/*
 * Hands out shared, parsed skeletons and atlases, and the values derived from them. One mutex
 * guards all the maps and is held during loading too, so two threads asking for the same file do
 * not both parse it. Lookups first let forgetOtherAssets drop entries that belong to another asset
 * setup.
 */
#include "engine/skeleton/SkeletonFileCache.h"

#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonReach.h"

#include <cmath>

namespace engine {

SkeletonFileCache& SkeletonFileCache::getInstance()
{
    static SkeletonFileCache instance;
    return instance;
}

// The caller must hold the mutex. Reaches go together with the skeletons because their keys are
// the addresses of those skeletons.
void SkeletonFileCache::forgetOtherAssets()
{
    const FileUtils& files = FileUtils::getInstance();
    if (files.getAssetRoot() == assetRoot && files.getSearchFolders() == searchFolders) return;
    skeletons.clear();
    reaches.clear();
    atlases.clear();
    assetRoot = files.getAssetRoot();
    searchFolders = files.getSearchFolders();
}

std::shared_ptr<const SkeletonData> SkeletonFileCache::getSkeletonData(const std::string& file, float scale)
{
    // A scale that is no positive number never loads; it must not take part in the ordering of keys.
    if (!std::isfinite(scale) || scale <= 0.0f) return SkeletonData::loadFromFile(file, scale);
    const std::lock_guard<std::mutex> lock(mutex);
    forgetOtherAssets();
    const std::pair<std::string, float> key{file, scale};
    const auto cached = skeletons.find(key);
    if (cached != skeletons.end()) return cached->second;
    std::shared_ptr<const SkeletonData> data = SkeletonData::loadFromFile(file, scale);
    if (data) skeletons.emplace(key, data);
    return data;
}

Rect SkeletonFileCache::getSkeletonReach(const std::string& file, float scale)
{
    // This runs before the lock below: getSkeletonData takes the same mutex, and std::mutex must
    // not be locked twice by one thread.
    const std::shared_ptr<const SkeletonData> data = getSkeletonData(file, scale);
    if (!data) return {};
    const std::lock_guard<std::mutex> lock(mutex);
    // The cache holds the data, so its address names it until the cache forgets both.
    const auto cached = reaches.find(data.get());
    if (cached != reaches.end()) return cached->second;
    const Rect reach = skeletonReach(data);
    // Another thread may have emptied the cache between the two locks. If no entry for this file
    // and scale is there, the reach is returned but not kept.
    if (skeletons.count({file, scale}) != 0) reaches.emplace(data.get(), reach);
    return reach;
}

std::shared_ptr<const SkeletonAtlas> SkeletonFileCache::getAtlas(const std::string& file)
{
    const std::lock_guard<std::mutex> lock(mutex);
    forgetOtherAssets();
    const auto cached = atlases.find(file);
    if (cached != atlases.end()) return cached->second.atlas;
    std::shared_ptr<const SkeletonAtlas> atlas = SkeletonAtlas::loadFromFile(file);
    if (atlas) atlases.emplace(file, CachedAtlas{atlas, FileUtils::getInstance().fullPathForFilename(atlas->getPageFile())});
    return atlas;
}

std::string SkeletonFileCache::getPagePath(const std::string& atlasFile)
{
    const std::lock_guard<std::mutex> lock(mutex);
    forgetOtherAssets();
    // Loads nothing itself, so getAtlas must have succeeded for this file first.
    const auto cached = atlases.find(atlasFile);
    return cached == atlases.end() ? std::string() : cached->second.pagePath;
}

void SkeletonFileCache::clear()
{
    const std::lock_guard<std::mutex> lock(mutex);
    // Copies already handed out stay alive through their shared pointers.
    skeletons.clear();
    reaches.clear();
    atlases.clear();
}

} // namespace engine
