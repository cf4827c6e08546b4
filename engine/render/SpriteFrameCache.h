#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <map>
#include <set>
#include <string>

namespace engine {

// Sprite frames by name, registered from sprite-sheet property lists: a "frames" dictionary of
// pictures (format 0: x, y, width, height, offsetX, offsetY, originalWidth, originalHeight;
// formats 1 and 2: "frame", "offset", "rotated", "sourceSize"; format 3: "textureRect",
// "spriteOffset", "textureRotated", "spriteSourceSize", "aliases") and a "metadata" dictionary
// naming the texture ("realTextureFileName", else "textureFileName"). A frame that cannot be read
// or lies outside its texture is skipped.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // The texture named by the sheet, looked up beside the sheet, then as named, then as the
    // sheet's name with ".png". False when nothing could be registered; that is told (LoadFailure.h).
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const { return loadedSheets.count(plist) > 0; }

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame of that name is registered.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;

    bool registerSheet(const std::string& plist, Texture* texture);

    std::map<std::string, RefPtr<SpriteFrame>> frames;
    std::map<std::string, std::set<std::string>> framesOfSheet;
    std::set<std::string> loadedSheets;
};

} // namespace engine
