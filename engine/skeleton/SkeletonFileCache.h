#pragma once

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Skeleton and atlas files read and parsed once: every node showing the same skeleton at the same
// scale shares one read-only copy (a level builds hundreds of orbs from one pair of files). Entries
// are found by the names as asked; a new asset root or new search folders empty the cache, so the
// names are looked up again. Shipped files do not change while the game runs. A missing or broken
// file is not remembered: it is tried again at the next request.
class SkeletonFileCache {
public:
    static SkeletonFileCache& getInstance();

    SkeletonFileCache(const SkeletonFileCache&) = delete;
    SkeletonFileCache& operator=(const SkeletonFileCache&) = delete;

    // As SkeletonData::loadFromFile and SkeletonAtlas::loadFromFile, once per file (and scale).
    std::shared_ptr<const SkeletonData> getSkeletonData(const std::string& file, float scale);
    std::shared_ptr<const SkeletonAtlas> getAtlas(const std::string& file);

    void clear();

private:
    SkeletonFileCache() = default;

    // Empties the cache when the asset lookup changed since the last request.
    void forgetOtherAssets();

    std::mutex mutex;
    std::string assetRoot;
    std::vector<std::string> searchFolders;
    std::map<std::pair<std::string, float>, std::shared_ptr<const SkeletonData>> skeletons;
    std::map<std::string, std::shared_ptr<const SkeletonAtlas>> atlases;
};

} // namespace engine
