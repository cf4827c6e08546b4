/*
 * Keeps textures by full path and loads pictures either at once or on loader threads. An
 * asynchronous request takes a ticket and a place in `awaited`; its job goes through `queue` to a
 * loader, the pixels come back through `decoded`, and a delivery on the main thread makes the
 * texture and runs the completions from the front of the list. `queueMutex` guards the two job
 * lists, `held` and the two flags, while `textures` and `awaited` are used without it and so
 * belong to the main thread.
 */
#include "engine/render/TextureCache.h"

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LoadFailure.h"
#include "engine/render/ImageReduction.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {
namespace {

// Decoding runs on up to this many threads, one core left to the game.
constexpr unsigned MOST_LOADERS = 4;
// Decoded pictures waiting for the main thread beyond one per loader, at most.
constexpr std::size_t EXTRA_HELD = 2;

std::optional<Image> decodeForStorage(const std::string& path, float resolutionLimit)
{
    std::optional<Image> image = Image::decodeFile(path);
    if (image) *image = reduceToResolution(std::move(*image), resolutionLimit);
    return image;
}

} // namespace

TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

// Jobs still queued are dropped, but a picture in mid-decode is finished first, since join waits
// for its loader. The flag is set under the lock so that a loader about to sleep cannot miss the
// wake-up.
TextureCache::~TextureCache()
{
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        stopping = true;
    }
    queueChanged.notify_all();
    for (std::thread& loader : loaders) loader.join();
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
    std::optional<Image> image = decodeForStorage(path, resolutionLimit);
    Texture* const texture = image ? Texture::createWithImage(std::move(*image)) : nullptr;
    if (texture) textures[path] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, Completion completion)
{
    const std::string path = keyFor(name);
    const auto cached = textures.find(path);
    Awaited request{nextTicket++, name, std::move(completion), nullptr, false};
    if (path.empty() || cached != textures.end()) {
        // Already known either way: still completes on a later frame, in its turn.
        request.texture = path.empty() ? nullptr : cached->second;
        request.ready = true;
    }
    const bool toDecode = !request.ready;
    const std::uint64_t ticket = request.ticket;
    awaited.push_back(std::move(request));
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        if (toDecode) {
            // The limit travels with the job, so a later setResolutionLimit leaves queued files
            // alone and the loaders do not read the member while the main thread changes it.
            queue.push_back({ticket, path, resolutionLimit});
            startLoaders();
        } else {
            // No loader will report this request, so its delivery has to be asked for here.
            scheduleDelivery();
        }
    }
    if (toDecode) queueChanged.notify_all();
}

// Runs with queueMutex held: a new thread stops at the lock in runLoader until the vector is
// complete, so it reads the final number of loaders.
void TextureCache::startLoaders()
{
    if (!loaders.empty()) return;
    const unsigned cores = std::thread::hardware_concurrency();
    // Eight cores give 7, cut to 4; two cores give 1, and so does a count of 0, which means
    // unknown.
    const unsigned count = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, MOST_LOADERS);
    for (unsigned i = 0; i < count; ++i) loaders.emplace_back([this] { runLoader(); });
}

void TextureCache::runLoader()
{
    std::unique_lock<std::mutex> lock(queueMutex);
    const std::size_t mostHeld = loaders.size() + EXTRA_HELD;
    for (;;) {
        // `held` goes up before decoding and comes down once textures are made, which bounds the
        // pictures in memory: with four loaders, at most six.
        queueChanged.wait(lock, [this, mostHeld] { return stopping || (!queue.empty() && held < mostHeld); });
        if (stopping) break;
        Job job = std::move(queue.front());
        queue.pop_front();
        ++held;
        lock.unlock();
        std::optional<Image> image = decodeForStorage(job.path, job.resolutionLimit);
        lock.lock();
        decoded.push_back({job.ticket, std::move(job.path), std::move(image)});
        scheduleDelivery();
        // waitForAsyncLoads sleeps on the same condition as the loaders, so waking just one thread
        // could miss it.
        queueChanged.notify_all();
    }
    lock.unlock();
    // SDL keeps its error text per thread; this thread is not one of SDL's own.
    SDL_TLSCleanup();
}

void TextureCache::scheduleDelivery()
{
    // One delivery takes everything decoded by the time it runs, so a second need not be
    // scheduled.
    if (deliveryScheduled) return;
    deliveryScheduled = true;
    Director::getInstance().performOnMainThread([this] { deliver(); });
}

void TextureCache::deliver()
{
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        // Cleared before the batch is taken: a picture that arrives after the swap then schedules
        // its own delivery instead of being left behind.
        deliveryScheduled = false;
    }
    makeDecodedTextures();
    completeReadyRequests();
}

// Loaders finish in no fixed order, so a result finds its request by ticket: with ticket 10 at the
// front, ticket 12 is awaited[2]. The request is still there, because one that is not ready does
// not leave the list.
void TextureCache::makeDecodedTextures()
{
    std::vector<Decoded> batch;
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        batch.swap(decoded);
    }
    if (batch.empty()) return;
    for (Decoded& picture : batch) {
        // An earlier request or addImage may have loaded the same file meanwhile; its texture is
        // then shared and the new pixels are dropped.
        Texture* texture = getTextureForKey(picture.path);
        if (texture == nullptr && picture.image) {
            texture = Texture::createWithImage(std::move(*picture.image));
            if (texture) textures[picture.path] = texture;
        }
        picture.image.reset();
        // Tickets are handed out in order and leave from the front, so a ticket's place is known.
        Awaited& request = awaited[static_cast<std::size_t>(picture.ticket - awaited.front().ticket)];
        request.texture = texture;
        request.ready = true;
    }
    {
        const std::lock_guard<std::mutex> lock(queueMutex);
        // Given back after the textures are made, so that loaders cannot run ahead of the main
        // thread.
        held -= batch.size();
    }
    queueChanged.notify_all();
}

void TextureCache::completeReadyRequests()
{
    // Stops at the first request not ready: if the second file is decoded before the first, its
    // completion waits.
    while (!awaited.empty() && awaited.front().ready) {
        // Off the list first: a completion may ask for more pictures.
        const Awaited request = std::move(awaited.front());
        awaited.pop_front();
        if (!request.texture) tellLoadFailure(request.name);
        if (request.completion) request.completion(request.texture.get());
    }
}

void TextureCache::waitForAsyncLoads()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(queueMutex);
            // An empty queue is not enough to stop, as a loader may still be decoding; `held`
            // covers that picture.
            queueChanged.wait(lock, [this] { return !decoded.empty() || (queue.empty() && held == 0); });
            if (decoded.empty()) return;
        }
        makeDecodedTextures();
    }
}

void TextureCache::addTexture(const std::string& key, Texture* texture)
{
    if (key.empty() || texture == nullptr) return;
    textures[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    // The name is tried as given first, which finds keys chosen through addTexture and spares full
    // paths the file lookup.
    auto found = textures.find(name);
    if (found == textures.end()) found = textures.find(keyFor(name));
    return found == textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(const Texture* texture)
{
    // The same texture can sit under several keys, so the whole map is searched.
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
