#pragma once
// Texture atlases: a text file naming rectangular regions of one or more images.
//
//   # comment
//   page person.png 256 128        image file (beside the atlas file), its width and height
//   region head 0 0 64 64          name, left, top, width, height in pixels of the last page
//
// Names are single words (no blanks). Regions must lie inside their page.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace e2d {
class Texture2D;
}

namespace skel {

struct AtlasPage {
    std::string name;  // as written in the file
    std::string path;  // resolved against the atlas file's folder
    int width = 0;
    int height = 0;
    e2d::Texture2D* texture = nullptr;  // retained by the atlas once loaded
};

struct AtlasRegion {
    std::string name;
    int page = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float u = 0, v = 0, u2 = 0, v2 = 0;
};

class Atlas {
public:
    // Gives a retained-by-someone texture for an image path, or null.
    using TextureLoader = std::function<e2d::Texture2D*(const std::string& path)>;

    ~Atlas();

    // Parses the text; sourceName names it in log lines and its folder resolves page files.
    // Null (with a log line) for any malformed line.
    static std::unique_ptr<Atlas> parse(const std::string& text, const std::string& sourceName);
    // Reads the file through the engine's file access, parses it and loads the page textures
    // (the director's texture cache unless a loader is given). Null when any step fails.
    static std::unique_ptr<Atlas> createFromFile(const std::string& path, const TextureLoader& loader = nullptr);
    // The same for a file's text already read; fullPath names it and its folder holds the pages.
    static std::unique_ptr<Atlas> createFromText(
        const std::string& text, const std::string& fullPath, const TextureLoader& loader = nullptr);

    // Loads and retains every page texture; false (with a log line) when one is missing.
    bool loadTextures(const TextureLoader& loader);

    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasPage>& getPages() const { return _pages; }
    const std::vector<AtlasRegion>& getRegions() const { return _regions; }

private:
    Atlas() = default;

    std::vector<AtlasPage> _pages;
    std::vector<AtlasRegion> _regions;
    std::unordered_map<std::string, size_t> _regionIndex;
};

}  // namespace skel
