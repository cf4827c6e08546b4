#pragma once

#include "engine/core/RefPtr.h"
#include "engine/render/Texture.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Textures by file, each decoded once. Names are looked up through FileUtils (search folders,
// then the asset root) and a texture is kept under its full path.
//
// Asynchronous loads decode on a few loader threads; the texture is made on the main thread and
// the completions run there, at the start of a frame, exactly once per request and in the order
// of the requests: with the texture, or with null when the file is missing or cannot be decoded.
// Only a few decoded pictures wait for their texture at any time: the loaders hold back until the
// main thread has taken them.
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
    // Pictures decoded from now on are stored at no more than this share of their folder's
    // resolution: one of more is reduced (reduceToResolution) on the thread that decodes it, and
    // draws at the same size in points. 1, the start, keeps every picture as its file has it.
    void setResolutionLimit(float share) { resolutionLimit = share; }
    // Keeps a texture made elsewhere under a key of the caller's choice.
    void addTexture(const std::string& key, Texture* texture);

    // Null when the file was never loaded (or is missing).
    Texture* getTextureForKey(const std::string& name) const;
    void removeTexture(const Texture* texture);
    void removeTextureForKey(const std::string& name);
    void removeAllTextures();

    // On the main thread: blocks until every asynchronous request made so far has been decoded
    // and made into its texture, so that all their completions run at the start of the next
    // frame (headless runs use it to stay repeatable).
    void waitForAsyncLoads();

private:
    // A file for the loaders, by its place among the requests.
    struct Job {
        std::uint64_t ticket = 0;
        std::string path;
        float resolutionLimit = 1.0f;
    };
    struct Decoded {
        std::uint64_t ticket = 0;
        std::string path;
        std::optional<Image> image;
    };
    // A request whose completion has not run yet; main thread only.
    struct Awaited {
        std::uint64_t ticket = 0;
        std::string name;
        Completion completion;
        RefPtr<Texture> texture;
        bool ready = false;
    };

    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    void startLoaders();
    void runLoader();
    // Needs queueMutex held.
    void scheduleDelivery();
    void deliver();
    void makeDecodedTextures();
    void completeReadyRequests();

    std::map<std::string, RefPtr<Texture>> textures;
    std::deque<Awaited> awaited;
    std::uint64_t nextTicket = 0;
    float resolutionLimit = 1.0f;

    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Job> queue;
    std::vector<Decoded> decoded;
    // Pictures a loader decodes or has decoded whose texture is not made yet.
    std::size_t held = 0;
    bool deliveryScheduled = false;
    bool stopping = false;
    std::vector<std::thread> loaders;
};

} // namespace engine
