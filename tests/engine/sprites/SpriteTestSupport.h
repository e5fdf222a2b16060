#pragma once
// A director on a 64 x 64 view, a temporary resource folder on the search path, and
// helpers that write sheet images and property lists into it.
#include "harness/ScreenFixture.h"
#include "../platform/TempFolder.h"

#include "2d/AnimationCache.h"
#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "base/AutoreleasePool.h"
#include "base/Value.h"
#include "harness/Pixels.h"
#include "platform/FileUtils.h"
#include "platform/linux/PropertyList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace e2dtest {

class SpriteFixture : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(64, 64, false);
        ASSERT_FALSE(folder.path().empty());
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
    }
    void TearDown() override
    {
        e2d::AnimationCache::destroyInstance();
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
        ScreenFixture::TearDown();
    }

    // A running scene, so listeners and actions of its nodes are live.
    e2d::Scene* runScene()
    {
        e2d::Scene* scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();  // the first tick after the start is skipped
        frame();
        return scene;
    }
    void frame()
    {
        advance(16000);
        director->mainLoop();
    }

    // A PNG whose pixel (x, y) (y = 0 the top row) is colour(x, y).
    template <class F>
    std::string writeImage(const std::string& name, int w, int h, F colour)
    {
        std::vector<uint8_t> data(size_t(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                RGBA c = colour(x, y);
                // PixelBuffer rows run bottom-up.
                size_t at = (size_t(h - 1 - y) * w + x) * 4;
                data[at] = c.r, data[at + 1] = c.g, data[at + 2] = c.b, data[at + 3] = c.a;
            }
        std::string path = folder.write(name, std::string());
        PixelBuffer(w, h, data).writePng(path);
        return path;
    }
    std::string writeSolidImage(const std::string& name, int w, int h, RGBA c = RGBA{255, 255, 255, 255})
    {
        return writeImage(name, w, h, [c](int, int) { return c; });
    }
    std::string writePlist(const std::string& name, const e2d::ValueMap& dict)
    {
        std::string path = folder.write(name, std::string());
        e2d::linuxplatform::writePropertyListDictionary(dict, path);
        return path;
    }

    TempFolder folder;
};

inline e2d::Value map(std::initializer_list<std::pair<const std::string, e2d::Value>> entries)
{
    return e2d::Value(e2d::ValueMap(entries));
}

inline e2d::Value list(std::initializer_list<e2d::Value> entries) { return e2d::Value(e2d::ValueVector(entries)); }

// One seeded mutation of a byte string: flips, replaces, inserts or cuts bytes.
inline std::string mutate(const std::string& seed, uint32_t* state)
{
    auto next = [state]() {
        *state = *state * 1103515245u + 12345u;
        return (*state >> 8) & 0xFFFFFF;
    };
    std::string out = seed;
    int edits = 1 + int(next() % 4);
    for (int i = 0; i < edits && !out.empty(); ++i) {
        size_t at = next() % out.size();
        switch (next() % 4) {
        case 0: out[at] = char(out[at] ^ (1 << (next() % 8))); break;
        case 1: out[at] = "<>/{},-9.e"[next() % 10]; break;
        case 2: out.insert(at, out.substr(next() % out.size(), 1 + next() % 8)); break;
        default: out.erase(at, 1 + next() % 8); break;
        }
    }
    return out;
}

}  // namespace e2dtest
