#include "engine/render/TextureCache.h"

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>

#include <utility>

namespace engine {

TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache()
{
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        stopping = true;
    }
    queueChanged.notify_all();
    if (loader.joinable()) loader.join();
}

std::string TextureCache::keyFor(const std::string& name) const
{
    return name.empty() ? std::string{} : FileUtils::getInstance().fullPathForFilename(name);
}

Texture* TextureCache::addImage(const std::string& name)
{
    const std::string path = keyFor(name);
    if (path.empty()) return nullptr;
    if (Texture* const cached = getTextureForKey(path)) return cached;
    Texture* const texture = Texture::createWithImageFile(path);
    if (texture) textures[path] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, Completion completion)
{
    const std::string path = keyFor(name);
    const auto cached = textures.find(path);
    if (path.empty() || cached != textures.end()) {
        // Already known either way: still completes on a later frame, like every request.
        RefPtr<Texture> texture = path.empty() ? nullptr : cached->second;
        Director::getInstance().performOnMainThread([texture, completion = std::move(completion)] {
            if (completion) completion(texture.get());
        });
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        queue.push_back({path, std::move(completion)});
        ++unfinished;
        if (!loader.joinable()) loader = std::thread([this] { runLoader(); });
    }
    queueChanged.notify_all();
}

void TextureCache::runLoader()
{
    std::unique_lock<std::mutex> lock(queueMutex);
    for (;;) {
        queueChanged.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) {
            // SDL keeps its error text per thread; this thread is not one of SDL's own.
            SDL_TLSCleanup();
            return;
        }
        Request request = std::move(queue.front());
        queue.pop_front();
        lock.unlock();
        std::optional<Image> image = Image::decodeFile(request.path);
        Director::getInstance().performOnMainThread(
            [this, path = std::move(request.path), image = std::move(image), completion = std::move(request.completion)]() mutable {
                deliver(path, std::move(image), completion);
            });
        lock.lock();
        --unfinished;
        queueChanged.notify_all();
    }
}

void TextureCache::deliver(const std::string& path, std::optional<Image> image, const Completion& completion)
{
    Texture* texture = getTextureForKey(path);
    if (texture == nullptr && image) {
        texture = Texture::createWithImage(std::move(*image));
        if (texture) textures[path] = texture;
    }
    if (completion) completion(texture);
}

void TextureCache::waitForAsyncLoads()
{
    std::unique_lock<std::mutex> lock(queueMutex);
    queueChanged.wait(lock, [this] { return unfinished == 0; });
}

void TextureCache::addTexture(const std::string& key, Texture* texture)
{
    if (key.empty() || texture == nullptr) return;
    textures[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    auto found = textures.find(name);
    if (found == textures.end()) found = textures.find(keyFor(name));
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(const Texture* texture)
{
    for (auto it = textures.begin(); it != textures.end();) {
        it = it->second.get() == texture ? textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(const std::string& name)
{
    if (textures.erase(name) == 0) textures.erase(keyFor(name));
}

void TextureCache::removeAllTextures()
{
    textures.clear();
}

} // namespace engine
