#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Textures by file, each decoded once. Names are looked up through FileUtils (search folders,
// then the asset root) and a texture is kept under its full path.
//
// Asynchronous loads decode on one loader thread; the texture is made and the completion runs on
// the main thread, at the start of a frame, exactly once per request: with the texture, or with
// null when the file is missing or cannot be decoded.
class TextureCache {
public:
    using Completion = std::function<void(Texture*)>;

    static TextureCache& getInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The cached texture, or the file decoded now; null when missing or broken.
    Texture* addImage(const std::string& name);
    void addImageAsync(const std::string& name, Completion completion);
    // Keeps a texture made elsewhere under a key of the caller's choice.
    void addTexture(const std::string& key, Texture* texture);

    // Null when the file was never loaded (or is missing).
    Texture* getTextureForKey(const std::string& name) const;
    void removeTexture(const Texture* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

    // Blocks until every asynchronous request made so far has been decoded and its completion
    // queued for the main thread (headless runs use it to stay repeatable).
    void waitForAsyncLoads();

private:
    struct Request {
        std::string path;
        Completion completion;
    };

    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    void runLoader();
    void deliver(const std::string& path, std::optional<Image> image, const Completion& completion);

    std::map<std::string, RefPtr<Texture>> textures;

    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Request> queue;
    std::size_t unfinished = 0;
    bool stopping = false;
    std::thread loader;
};

} // namespace engine
