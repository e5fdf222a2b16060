#pragma once
// A director on a 1136 x 640 view with the game's design resolution, a temporary resource
// folder on the search path and a running scene, for the toolkit's node classes.
#include <cstdint>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "2d/SpriteFrameCache.h"
#include "harness/Pixels.h"
#include "platform/FileUtils.h"
#include "harness/ScreenFixture.h"
#include "../../engine/platform/TempFolder.h"

namespace toolkittest {

class ToolkitFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        ASSERT_FALSE(folder.path().empty());
        e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/"});
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
        frame();
    }
    void TearDown() override
    {
        e2d::SpriteFrameCache::destroyInstance();
        e2d::FileUtils::getInstance()->setSearchPaths({});
        ScreenFixture::TearDown();
    }

    // One frame a sixtieth of a second after the last.
    void frame()
    {
        advance(16667);
        director->mainLoop();
    }

    // An opaque white PNG of that size in the resource folder.
    void writeImage(const std::string& name, int w, int h)
    {
        std::vector<uint8_t> data(size_t(w) * h * 4, 255);
        e2dtest::PixelBuffer(w, h, data).writePng(folder.write(name, std::string()));
    }

    e2dtest::TempFolder folder;
    e2d::Scene* scene = nullptr;
};

} // namespace toolkittest
