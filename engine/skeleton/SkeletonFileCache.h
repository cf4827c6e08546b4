#pragma once

#include "engine/core/Rect.h"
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
    // Where the skeleton may show (skeletonReach), worked out once per loaded skeleton; empty when
    // the file does not load.
    Rect getSkeletonReach(const std::string& file, float scale);
    // The full path of the cached atlas's page picture, found when the atlas was loaded, by which
    // the texture cache knows the picture without looking for the file again; "" when the atlas is
    // not cached or its page was missing then.
    std::string getPagePath(const std::string& atlasFile);

    void clear();

private:
    SkeletonFileCache() = default;

    // Empties the cache when the asset lookup changed since the last request.
    void forgetOtherAssets();

    std::mutex mutex;
    std::string assetRoot;
    std::vector<std::string> searchFolders;
    std::map<std::pair<std::string, float>, std::shared_ptr<const SkeletonData>> skeletons;
    std::map<const SkeletonData*, Rect> reaches;
    struct CachedAtlas {
        std::shared_ptr<const SkeletonAtlas> atlas;
        std::string pagePath;
    };

    std::map<std::string, CachedAtlas> atlases;
};

} // namespace engine
