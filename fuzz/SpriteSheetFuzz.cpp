// A sprite sheet: read safely against a small texture, every frame inside it or skipped.
#include "fuzz/FuzzSupport.h"

#include "engine/core/ReleasePool.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzzsupport::writeScratch("sheet.plist", fuzzsupport::asText(data, size));
    engine::Image picture;
    picture.width = 64;
    picture.height = 32;
    picture.rgba.resize(64u * 32u * 4u);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(path, engine::Texture::createWithImage(std::move(picture)));
    cache.removeSpriteFrames();
    engine::ReleasePool::getInstance().drain();
    return 0;
}
