#pragma once
// Maps image files to their textures so that each file is decoded and uploaded once.
// The asynchronous variant decodes on a loader thread and makes the textures on the main
// thread, one per frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#include "base/Ref.h"

namespace e2d {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    // The director's cache.
    static TextureCache* sharedTextureCache();
    static void purgeSharedTextureCache();

    TextureCache();
    virtual ~TextureCache();
    virtual std::string getDescription() const;

    // The cached texture of the file, or a new one; null when the file cannot be read,
    // decoded or uploaded (nothing is cached then). The texture belongs to the cache.
    Texture2D* addImage(const std::string& path);
    // Off in a process that draws nothing (a headless battle run): addImage of a file then
    // reads only its header where it can and keeps a texture of that size without pixels,
    // so no picture is decoded or uploaded. On by default; textures already cached stay.
    static void setLoadsPixels(bool loads);
    static bool loadsPixels();
    // Cached under `key` as given.
    Texture2D* addImage(Image* image, const std::string& key);

    // Decodes on the loader thread; the callback runs on the main thread with the texture,
    // or with null when the file could not be decoded.
    virtual void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    // Drops the callback of a decoded, not yet delivered request.
    virtual void unbindImageAsync(const std::string& filename);
    virtual void unbindAllImageAsync();
    // Stops and joins the loader thread.
    void waitForQuit();

    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeUnusedTextures();
    void removeAllTextures();

    std::string getCachedTextureInfo() const;

    // Hands one decoded result to its callback; scheduled every frame while requests are pending.
    void addImageAsyncCallBack(float dt);
    int getPendingRequestCount() const { return _asyncRefCount; }

protected:
    struct AsyncStruct {
        std::string filename;
        std::function<void(Texture2D*)> callback;
        Image* image;  // made on the main thread, decoded on the loader thread
    };
    struct ImageInfo {
        AsyncStruct* asyncStruct;
        Image* image;  // null when already loaded, pending, or undecodable
    };

    void loadImage();
    void cacheTexture(const std::string& key, Texture2D* texture);
    bool isCached(const std::string& key) const;

    std::thread* _loadingThread = nullptr;
    std::deque<AsyncStruct*>* _asyncStructQueue = nullptr;
    std::deque<ImageInfo*>* _imageInfoQueue = nullptr;
    std::mutex _asyncStructQueueMutex;
    std::mutex _imageInfoMutex;
    std::condition_variable _sleepCondition;
    bool _needQuit = false;
    int _asyncRefCount = 0;
    // Guards _textures: the loader thread reads it while the main thread changes it.
    mutable std::mutex _texturesMutex;
    std::unordered_map<std::string, Texture2D*> _textures;
};

}  // namespace e2d
