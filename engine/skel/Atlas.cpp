#include "skel/Atlas.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "2d/Director.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

namespace skel {

namespace {

// Page and region sizes beyond this are taken as corrupt.
constexpr long kMaxPixels = 16384;

bool parseInt(const std::string& word, long lo, long hi, int* out) {
    if (word.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < lo || value > hi) return false;
    *out = int(value);
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

Atlas::~Atlas() {
    for (AtlasPage& page : _pages) {
        if (page.texture) page.texture->release();
    }
}

std::unique_ptr<Atlas> Atlas::parse(const std::string& text, const std::string& sourceName) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    const std::string folder = folderOf(sourceName);
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        std::string word;
        while (words >> word) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;

        if (w[0] == "page") {
            AtlasPage page;
            if (w.size() != 4 || !parseInt(w[2], 1, kMaxPixels, &page.width) ||
                !parseInt(w[3], 1, kMaxPixels, &page.height)) {
                e2d::log("atlas %s:%d: expected \"page FILE WIDTH HEIGHT\" with sizes 1..%ld", sourceName.c_str(),
                         lineNumber, kMaxPixels);
                return nullptr;
            }
            if (w[1].find('\0') != std::string::npos) {
                // The file name would end at the 0 byte and name another file.
                e2d::log("atlas %s:%d: the page name holds a 0 byte", sourceName.c_str(), lineNumber);
                return nullptr;
            }
            page.name = w[1];
            page.path = folder + w[1];
            atlas->_pages.push_back(page);
        } else if (w[0] == "region") {
            AtlasRegion region;
            if (atlas->_pages.empty()) {
                e2d::log("atlas %s:%d: region before any page", sourceName.c_str(), lineNumber);
                return nullptr;
            }
            const AtlasPage& page = atlas->_pages.back();
            if (w.size() != 6 || !parseInt(w[2], 0, kMaxPixels, &region.x) ||
                !parseInt(w[3], 0, kMaxPixels, &region.y) || !parseInt(w[4], 1, kMaxPixels, &region.width) ||
                !parseInt(w[5], 1, kMaxPixels, &region.height)) {
                e2d::log("atlas %s:%d: expected \"region NAME LEFT TOP WIDTH HEIGHT\"", sourceName.c_str(), lineNumber);
                return nullptr;
            }
            if (region.x + region.width > page.width || region.y + region.height > page.height) {
                e2d::log("atlas %s:%d: region \"%s\" reaches outside its %dx%d page", sourceName.c_str(), lineNumber,
                         w[1].c_str(), page.width, page.height);
                return nullptr;
            }
            if (atlas->_regionIndex.count(w[1])) {
                e2d::log("atlas %s:%d: region \"%s\" named twice", sourceName.c_str(), lineNumber, w[1].c_str());
                return nullptr;
            }
            region.name = w[1];
            region.page = int(atlas->_pages.size() - 1);
            region.u = float(region.x) / float(page.width);
            region.v = float(region.y) / float(page.height);
            region.u2 = float(region.x + region.width) / float(page.width);
            region.v2 = float(region.y + region.height) / float(page.height);
            atlas->_regionIndex[region.name] = atlas->_regions.size();
            atlas->_regions.push_back(region);
        } else {
            e2d::log("atlas %s:%d: unknown line \"%s\"", sourceName.c_str(), lineNumber, w[0].c_str());
            return nullptr;
        }
    }
    if (atlas->_pages.empty()) {
        e2d::log("atlas %s: no page", sourceName.c_str());
        return nullptr;
    }
    return atlas;
}

std::unique_ptr<Atlas> Atlas::createFromFile(const std::string& path, const TextureLoader& loader) {
    e2d::FileUtils* files = e2d::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        e2d::log("atlas %s: file not found", path.c_str());
        return nullptr;
    }
    return createFromText(files->getStringFromFile(fullPath), fullPath, loader);
}

std::unique_ptr<Atlas> Atlas::createFromText(
    const std::string& text, const std::string& fullPath, const TextureLoader& loader)
{
    std::unique_ptr<Atlas> atlas = parse(text, fullPath);
    if (!atlas) return nullptr;
    TextureLoader load = loader;
    if (!load) {
        load = [](const std::string& imagePath) -> e2d::Texture2D* {
            e2d::TextureCache* cache = e2d::Director::getInstance()->getTextureCache();
            return cache ? cache->addImage(imagePath) : nullptr;
        };
    }
    if (!atlas->loadTextures(load)) return nullptr;
    return atlas;
}

bool Atlas::loadTextures(const TextureLoader& loader) {
    for (AtlasPage& page : _pages) {
        if (page.texture) continue;
        e2d::Texture2D* texture = loader ? loader(page.path) : nullptr;
        if (!texture) {
            e2d::log("atlas: page image %s cannot be loaded", page.path.c_str());
            return false;
        }
        if (texture->getPixelsWide() != page.width || texture->getPixelsHigh() != page.height) {
            e2d::log("atlas: page image %s is %dx%d, the atlas says %dx%d", page.path.c_str(), texture->getPixelsWide(),
                     texture->getPixelsHigh(), page.width, page.height);
        }
        texture->retain();
        page.texture = texture;
    }
    return true;
}

const AtlasRegion* Atlas::findRegion(const std::string& name) const {
    auto it = _regionIndex.find(name);
    return it == _regionIndex.end() ? nullptr : &_regions[it->second];
}

}  // namespace skel
