#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// A named rectangle of the atlas page, in pixels from the page's top-left corner.
struct AtlasRegion {
    int x = 0;
    int y = 0;
    // The size as shown; a rotated region covers height x width pixels of the page, turned 90
    // degrees clockwise.
    int width = 0;
    int height = 0;
    bool rotated = false;
    // Where the kept part sits in the untrimmed picture, from its bottom-left corner.
    int offsetX = 0;
    int offsetY = 0;
    int originalWidth = 0;
    int originalHeight = 0;
};

// The text atlas of a skeleton (docs/skeleton-format.md): one page picture and its regions.
class SkeletonAtlas {
public:
    // Null when the text is not a valid atlas. `folder` is prefixed to the page's file name.
    static std::shared_ptr<const SkeletonAtlas> parse(const std::string& text, const std::string& folder);
    // Reads the file through the asset lookup; the page is looked up beside it. Null when the file
    // is missing or broken.
    static std::shared_ptr<const SkeletonAtlas> loadFromFile(const std::string& file);

    // The page picture's asset name, for example "spine/bot.png".
    const std::string& getPageFile() const { return pageFile; }
    int getPageWidth() const { return pageWidth; }
    int getPageHeight() const { return pageHeight; }
    std::size_t getRegionCount() const { return regions.size(); }
    // Null when there is no such region.
    const AtlasRegion* findRegion(const std::string& name) const;

private:
    SkeletonAtlas() = default;

    std::string pageFile;
    int pageWidth = 0;
    int pageHeight = 0;
    std::map<std::string, AtlasRegion> regions;
};

} // namespace engine
