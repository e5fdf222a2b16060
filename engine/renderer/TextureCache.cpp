/*
 * Holds textures by full path or by a caller's key, so that a second request for the same picture
 * gets the texture already made. A synchronous request decodes and uploads before it returns. An
 * asynchronous one is queued by addImageAsync, decoded by loadImage on a loading thread, and
 * uploaded by addImageAsyncCallBack, which the scheduler runs and which calls the requester back.
 * The texture map, the request queue and the result queue each have their own mutex. waitForQuit
 * ends the thread and frees undelivered results; a later asynchronous request starts it all again.
 */
#include "renderer/TextureCache.h"

#include <atomic>
#include <cstdio>
#include <vector>

#include "2d/Director.h"
#include "base/Scheduler.h"
#include "renderer/Image.h"
#include "renderer/ImageSource.h"
#include "renderer/Texture2D.h"

namespace e2d {

TextureCache* TextureCache::sharedTextureCache() { return Director::getInstance()->getTextureCache(); }

void TextureCache::purgeSharedTextureCache() {}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // The loading thread reads _textures through isCached, so it must have ended before the map is
    // emptied.
    waitForQuit();
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

std::string TextureCache::getDescription() const {
    char text[64];
    std::lock_guard<std::mutex> lock(_texturesMutex);
    std::snprintf(text, sizeof text, "<TextureCache | Number of textures = %d>", int(_textures.size()));
    return text;
}

bool TextureCache::isCached(const std::string& key) const {
    std::lock_guard<std::mutex> lock(_texturesMutex);
    return _textures.count(key) != 0;
}

// The map takes over the reference the caller got from new and adds none of its own. emplace
// leaves an entry already under the key as it is, so callers look the key up first.
void TextureCache::cacheTexture(const std::string& key, Texture2D* texture) {
    std::lock_guard<std::mutex> lock(_texturesMutex);
    _textures.emplace(key, texture);
}

namespace {
std::atomic<bool> s_loadsPixels{true};
} // namespace

void TextureCache::setLoadsPixels(bool loads) { s_loadsPixels = loads; }

bool TextureCache::loadsPixels() { return s_loadsPixels; }

// The returned texture belongs to the cache; a caller that keeps it must retain it, or
// removeUnusedTextures may free it.
Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullpath = imagesource::fullPathFor(path);
    if (fullpath.empty()) return nullptr;
    {
        // The lock covers the lookup alone. cacheTexture locks the same non-recursive mutex later,
        // and the loading thread need not wait while a file is decoded.
        std::lock_guard<std::mutex> lock(_texturesMutex);
        auto it = _textures.find(fullpath);
        if (it != _textures.end()) return it->second;
    }
    Image* image = new Image();
    Texture2D* texture = nullptr;
    if (s_loadsPixels ? image->initWithImageFile(fullpath) : image->initWithImageFileSizeOnly(fullpath)) {
        texture = new Texture2D();
        if (texture->initWithImage(image)) {
            cacheTexture(fullpath, texture);
        } else {
            texture->release();
            texture = nullptr;
        }
    }
    image->release();
    return texture;
}

// The key is used as given, without path resolution. If it is already taken, the cached texture is
// returned and the image is ignored.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    {
        std::lock_guard<std::mutex> lock(_texturesMutex);
        auto it = _textures.find(key);
        if (it != _textures.end()) return it->second;
    }
    Texture2D* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        // An upload that failed is a failure: nothing half-made is cached.
        texture->release();
        return nullptr;
    }
    cacheTexture(key, texture);
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    const std::string fullpath = imagesource::fullPathFor(path);
    {
        std::unique_lock<std::mutex> lock(_texturesMutex);
        auto it = _textures.find(fullpath);
        if (it != _textures.end()) {
            Texture2D* texture = it->second;
            // Unlocked first, because the callback may call the cache again and would then block
            // on this mutex. For a cached texture the callback runs before addImageAsync returns.
            lock.unlock();
            if (callback) callback(texture);
            return;
        }
    }
    // The queues must exist before the thread starts, since loadImage uses them at once. _needQuit
    // is cleared so that loading can start again after waitForQuit.
    if (!_asyncStructQueue) {
        _asyncStructQueue = new std::deque<AsyncStruct*>();
        _imageInfoQueue = new std::deque<ImageInfo*>();
        _needQuit = false;
        _loadingThread = new std::thread(&TextureCache::loadImage, this);
    }
    // Only the request that takes the count from 0 to 1 schedules the callback;
    // addImageAsyncCallBack unschedules it when the count is back at 0. The loading thread never
    // touches the count, so it has no lock.
    if (_asyncRefCount == 0) {
        if (Scheduler* scheduler = Director::getInstance()->getScheduler())
            scheduler->schedule(E2D_SCHEDULE_SELECTOR(TextureCache::addImageAsyncCallBack), this, 0, false);
    }
    ++_asyncRefCount;

    // The image object is made here: reference-counted objects are created on the main thread.
    AsyncStruct* data = new AsyncStruct{fullpath, callback, new Image()};
    {
        std::lock_guard<std::mutex> lock(_asyncStructQueueMutex);
        _asyncStructQueue->push_back(data);
    }
    _sleepCondition.notify_one();
}

void TextureCache::loadImage() {
    for (;;) {
        AsyncStruct* request = nullptr;
        {
            // Sleeps on the queue's own lock, so a request or the quit flag cannot slip in
            // between the check and the wait.
            std::unique_lock<std::mutex> lock(_asyncStructQueueMutex);
            _sleepCondition.wait(lock, [this] { return !_asyncStructQueue->empty() || _needQuit; });
            // The quit flag alone does not end the loop: requests still queued are decoded first,
            // so waitForQuit can block for as long as they take.
            if (_asyncStructQueue->empty()) break;
            request = _asyncStructQueue->front();
            _asyncStructQueue->pop_front();
        }

        // A file already cached, or decoded and waiting for upload, is not decoded again. Of three
        // requests for one file, the first normally carries the image and the other two find its
        // texture in the map, as results are delivered in order. An earlier decode that failed
        // does not count, so the file is tried again.
        bool duplicate = isCached(request->filename);
        if (!duplicate) {
            std::lock_guard<std::mutex> lock(_imageInfoMutex);
            for (ImageInfo* info : *_imageInfoQueue)
                if (info->asyncStruct->filename == request->filename && info->image) duplicate = true;
        }
        Image* decoded = nullptr;
        if (!duplicate && request->image->initWithImageFileThreadSafe(request->filename)) decoded = request->image;

        // Every request gets a result, so its callback runs and its share of the pending
        // count is given back even when the file cannot be decoded.
        ImageInfo* info = new ImageInfo{request, decoded};
        std::lock_guard<std::mutex> lock(_imageInfoMutex);
        _imageInfoQueue->push_back(info);
    }
}

// Delivers one result per call, which spreads the uploads: ten decoded images take ten calls.
void TextureCache::addImageAsyncCallBack(float /*dt*/) {
    if (!_imageInfoQueue) return;
    ImageInfo* info = nullptr;
    {
        std::lock_guard<std::mutex> lock(_imageInfoMutex);
        if (_imageInfoQueue->empty()) return;
        info = _imageInfoQueue->front();
        _imageInfoQueue->pop_front();
    }
    AsyncStruct* request = info->asyncStruct;
    Texture2D* texture = nullptr;
    if (info->image) {
        {
            // The texture may have been cached since the decode began, for example by a
            // synchronous addImage. It is then used and the decoded image is dropped.
            std::lock_guard<std::mutex> lock(_texturesMutex);
            auto it = _textures.find(request->filename);
            if (it != _textures.end()) texture = it->second;
        }
        if (!texture) {
            texture = new Texture2D();
            if (texture->initWithImage(info->image)) {
                cacheTexture(request->filename, texture);
            } else {
                texture->release();
                texture = nullptr;
            }
        }
    } else {
        // No image means either a duplicate, whose texture is looked up here, or a failed decode,
        // for which the callback normally gets null.
        std::lock_guard<std::mutex> lock(_texturesMutex);
        auto it = _textures.find(request->filename);
        if (it != _textures.end()) texture = it->second;
    }
    if (request->callback) request->callback(texture);
    // Released through the request, because info->image is null for duplicates and failures while
    // request->image is always set.
    request->image->release();
    delete request;
    delete info;

    // Lowered after the callback has run: if the callback queues another request, the count goes
    // from 1 to 2 and back to 1, and the schedule stays in place.
    --_asyncRefCount;
    if (_asyncRefCount == 0) {
        if (Scheduler* scheduler = Director::getInstance()->getScheduler())
            scheduler->unschedule(E2D_SCHEDULE_SELECTOR(TextureCache::addImageAsyncCallBack), this);
    }
}

// Clears the callback but leaves the result queued, so addImageAsyncCallBack still frees it and
// lowers the pending count.
void TextureCache::unbindImageAsync(const std::string& filename) {
    if (!_imageInfoQueue) return;
    const std::string fullpath = imagesource::fullPathFor(filename);
    std::lock_guard<std::mutex> lock(_imageInfoMutex);
    for (ImageInfo* info : *_imageInfoQueue) {
        if (info->asyncStruct->filename == fullpath) {
            info->asyncStruct->callback = nullptr;
            break;
        }
    }
}

void TextureCache::unbindAllImageAsync() {
    if (!_imageInfoQueue) return;
    std::lock_guard<std::mutex> lock(_imageInfoMutex);
    for (ImageInfo* info : *_imageInfoQueue) info->asyncStruct->callback = nullptr;
}

void TextureCache::waitForQuit() {
    if (!_loadingThread) return;
    {
        std::lock_guard<std::mutex> lock(_asyncStructQueueMutex);
        _needQuit = true;
    }
    _sleepCondition.notify_one();
    // Once the thread has been joined nothing else uses the queues, so they are freed without
    // their locks.
    if (_loadingThread->joinable()) _loadingThread->join();
    // Results not delivered any more: free them.
    if (_imageInfoQueue) {
        for (ImageInfo* info : *_imageInfoQueue) {
            info->asyncStruct->image->release();
            delete info->asyncStruct;
            delete info;
        }
        delete _imageInfoQueue;
        _imageInfoQueue = nullptr;
    }
    for (AsyncStruct* s : *_asyncStructQueue) {
        s->image->release();
        delete s;
    }
    delete _asyncStructQueue;
    _asyncStructQueue = nullptr;
    delete _loadingThread;
    _loadingThread = nullptr;
    if (_asyncRefCount > 0) {
        if (Scheduler* scheduler = Director::getInstance()->getScheduler())
            scheduler->unschedule(E2D_SCHEDULE_SELECTOR(TextureCache::addImageAsyncCallBack), this);
    }
    _asyncRefCount = 0;
}

// The key is tried as given first, which finds textures stored under a caller's own key, and then
// as a resolved path. The lock is not held while the path is resolved.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    {
        std::lock_guard<std::mutex> lock(_texturesMutex);
        auto it = _textures.find(key);
        if (it != _textures.end()) return it->second;
    }
    const std::string fullpath = imagesource::fullPathFor(key);
    std::lock_guard<std::mutex> lock(_texturesMutex);
    auto it = _textures.find(fullpath);
    return it != _textures.end() ? it->second : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    std::unique_lock<std::mutex> lock(_texturesMutex);
    auto it = _textures.find(key);
    if (it == _textures.end()) {
        lock.unlock();
        const std::string fullpath = imagesource::fullPathFor(key);
        lock.lock();
        it = _textures.find(fullpath);
    }
    if (it == _textures.end()) return;
    Texture2D* texture = it->second;
    _textures.erase(it);
    // Releasing may destroy the texture, so it is done after the entry is gone and the lock is
    // free.
    lock.unlock();
    texture->release();
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    std::unique_lock<std::mutex> lock(_texturesMutex);
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            _textures.erase(it);
            lock.unlock();
            texture->release();
            return;
        }
    }
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    {
        std::lock_guard<std::mutex> lock(_texturesMutex);
        for (auto it = _textures.begin(); it != _textures.end();) {
            // A count of 1 means that only the cache's own reference is left.
            if (it->second->getReferenceCount() == 1) {
                unused.push_back(it->second);
                it = _textures.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Texture2D* t : unused) t->release();
}

// Textures retained elsewhere live on, but the cache no longer knows them, so the next addImage
// for the same path makes a second one.
void TextureCache::removeAllTextures() {
    std::vector<Texture2D*> all;
    {
        std::lock_guard<std::mutex> lock(_texturesMutex);
        for (auto& entry : _textures) all.push_back(entry.second);
        _textures.clear();
    }
    for (Texture2D* t : all) t->release();
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string buffer;
    unsigned int count = 0, totalBytes = 0;
    std::lock_guard<std::mutex> lock(_texturesMutex);
    for (const auto& entry : _textures) {
        Texture2D* tex = entry.second;
        const unsigned int bpp = tex->getBitsPerPixelForFormat();
        // Bits become bytes: 256 x 128 at 32 bits per pixel is 131072 bytes, listed as 128 KB.
        // Only the full-size level is counted, not smaller mipmaps.
        const unsigned int bytes = unsigned(tex->getPixelsWide()) * bpp * unsigned(tex->getPixelsHigh()) / 8;
        totalBytes += bytes;
        ++count;
        char line[4096];
        std::snprintf(line, sizeof line, "\"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp => %lu KB\n", entry.first.c_str(),
                      static_cast<unsigned long>(tex->getReferenceCount()), static_cast<unsigned long>(tex->getName()),
                      static_cast<unsigned long>(tex->getPixelsWide()), static_cast<unsigned long>(tex->getPixelsHigh()),
                      static_cast<long>(bpp), static_cast<unsigned long>(bytes / 1024));
        buffer += line;
    }
    char summary[256];
    std::snprintf(summary, sizeof summary, "TextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)\n",
                  static_cast<long>(count), static_cast<unsigned long>(totalBytes / 1024), totalBytes / (1024.0f * 1024.0f));
    buffer += summary;
    return buffer;
}

}  // namespace e2d
