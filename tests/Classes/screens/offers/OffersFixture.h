#pragma once
// The offers and the endless entries over the real screens that open them: the level map (on
// a chosen chapter, every level open), its level pop-up and the main menu, all read from the
// pack. The endless-modes menu is the real one here; the shop, upgrade and face-mask screens
// stay fixture roots.
#include <string>

#include "../../meta/level_map/LevelMapFixture.h"
#include "2d/ClippingNode.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointInfoLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/MenuScene_1.h"
#include "platform/FileUtils.h"
#include "screens/Banner_Up.h"
#include "screens/EndlessPointChooseLayer.h"
#include "screens/LoadingView.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace offerstest {

class OffersFixture : public levelmaptest::LevelMapFixture {
protected:
    // The real endless-modes menu: its loader goes before the fixture roots, and its file is
    // the pack's.
    bool writesRouteFile(const char* file) const override { return std::string(file) != "endless_menu.sbi"; }

    void SetUp() override
    {
        scenebuilder::NodeLoaderLibrary::getInstance()->registerNodeLoader(
            "EndlessPointChooseLayer", EndlessPointChooseLayerLoader::loader());
        LevelMapFixture::SetUp();
        setStrength(15);
    }

    int now() const { return clocks.wall; }
    // Strength as the banner keeps it: below 15 it refills one point every 300 s until the
    // full-strength time, so a value below 15 needs a full-strength time that agrees.
    void setStrength(int strength, int fullTimeFromNow = -10)
    {
        data()->setStrength(strength);
        data()->setStrengthFullTime(strength < 15 ? now() + 300 * (15 - strength) : now() + fullTimeFromNow);
    }
    // What a started battle leaves in the session: gone before the next start of a table.
    static void clearChosenLevel()
    {
        GameConfig* config = GameConfig::getInstance();
        config->setChoosedDto(nullptr);
        config->setIsChallengeEpicMode(false);
        config->setComboWinTryFaceMask(0);
    }

    // A screen file's root as the only child of a new running scene, with the buttons.
    template <class T> T* openScreen(const char* fileName)
    {
        auto* root = dynamic_cast<T*>(screens::openScreenFile(fileName));
        EXPECT_NE(root, nullptr) << fileName;
        if (!root)
            return nullptr;
        e2d::Scene* next = e2d::Scene::create();
        next->addChild(root);
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, root);
        director->replaceScene(next);
        frame();
        return root;
    }
    // The level map on the chapter's page with every level of the chapter open, after its
    // opening iris.
    CheckPointChooseLayer* openMap(int chapter = 1)
    {
        data()->setUserChapter(chapter);
        data()->setUserCheckPoint(8);
        data()->setUserChapterBGCount(chapter);
        map = openScreen<CheckPointChooseLayer>("map.sbi");
        frames(2.1f);
        return map;
    }
    // The level pop-up of the level on the map.
    CheckPointInfoLayer* openLevel(int chapter, int level)
    {
        if (!openMap(chapter))
            return nullptr;
        tap(map->getCurrentPageLayer()->levelIcon(level));
        auto* popup = nodes::firstChildOf<CheckPointInfoLayer>(map);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    MenuScene_1* openMenu()
    {
        menu = openScreen<MenuScene_1>("menu_new.sbi");
        frames(0.4f);
        return menu;
    }
    static BannerUp_Layer1* bannerOf(e2d::Node* screen)
    {
        if (auto* onMap = dynamic_cast<CheckPointChooseLayer*>(screen))
            return dynamic_cast<BannerUp_Layer1*>(onMap->getBanner());
        if (auto* onMenu = dynamic_cast<MenuScene_1*>(screen))
            return dynamic_cast<BannerUp_Layer1*>(onMenu->getBanner());
        return nullptr;
    }
    // The loading screen the running scene holds once an iris has shut; null before.
    LoadingView* loader() { return runningRoot<LoadingView>(); }
    static bool inPack(const std::string& name) { return e2d::FileUtils::getInstance()->isFileExist(name); }

    CheckPointChooseLayer* map = nullptr;
    MenuScene_1* menu = nullptr;
};

} // namespace offerstest
