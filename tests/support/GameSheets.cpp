/*
 * Loads the game's sprite sheets for tests that need their frames, and clears the frame cache and
 * search folders again.
 */
#include "GameSheets.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace testsupport {

bool loadGameSheets()
{
    engine::FileUtils::getInstance().setSearchFolders({"w800"});
    bool loaded = true;
    for (const char* sheet : {"game1.plist", "game2.plist", "game3.plist"}) {
        const bool added = engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        EXPECT_TRUE(added) << sheet;
        // The sheet is added before the results are combined, so one failure does not keep later
        // sheets from being tried.
        loaded = loaded && added;
    }
    return loaded;
}

void unloadGameSheets()
{
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::FileUtils::getInstance().setSearchFolders({});
}

} // namespace testsupport
