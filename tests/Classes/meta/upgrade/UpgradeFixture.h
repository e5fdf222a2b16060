#pragma once
// The screens of this folder are real and read from the resource pack; the fixtures they derive
// from write fixture roots for later items' screens, which stay fixture roots here only where
// the program has no class of that name yet.
#include <filesystem>
#include <string>

#include "../../StandInScreen.h"
#include "../menus/MenuFixture.h"
#include "label/Label.h"
#include "meta/MainMenu.h"
#include "meta/MenuScene_1.h"
#include "meta/SkillUpgrade_Spr.h"
#include "meta/UpgradeItem.h"
#include "platform/FileUtils.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "screens/Banner_Up.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/BattleSound.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace upgradetest {

// Registers the program's screen classes before any fixture root: the first loader of a name
// is kept, so every class the program has is read from its own scene file.
inline void registerRealScreensFirst()
{
    static bool done = [] {
        screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
        return true;
    }();
    (void)done;
}

// Removes the fixture scene file of every route whose class is real, so that the pack's own
// file is read for it.
template <class Routes> void dropFixtureFilesOfRealScreens(const std::string& folder, const Routes& routes)
{
    scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::getInstance();
    for (const auto& r : routes)
        if (!dynamic_cast<e2dtest::StandInScreenLoader*>(library->getNodeLoader(r.className)))
            std::filesystem::remove(folder + "/" + r.file);
    e2d::FileUtils::getInstance()->purgeCachedEntries();
}

// The main menu with its banner, over which the banner's upgrade button opens the panel.
class PanelFixture : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        registerRealScreensFirst();
        MenuFixture::SetUp();
        dropFixtureFilesOfRealScreens(folder.path(), menutest::kRoutes);
        battlesound::setEngine(&sounds);
        // Past the first battle's guide: the banner's buttons are all live.
        data()->setGameBeginGuideState(5);
        data()->setNormalBulletUpgradeState(2);
    }
    void TearDown() override
    {
        battlesound::setEngine(nullptr);
        MenuFixture::TearDown();
    }

    MenuScene_1* openMenu()
    {
        menu = screenchecks::openMainMenu();
        if (menu)
            frames(0.5f);
        return menu;
    }
    BannerUp_Layer1* banner() const { return menu ? dynamic_cast<BannerUp_Layer1*>(menu->getBanner()) : nullptr; }
    // The panel as the banner's upgrade button opens it.
    MainMenu* openPanel()
    {
        if (!openMenu() || !banner())
            return nullptr;
        tap(banner()->upgradeBtn);
        panel = findPanel();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    MainMenu* findPanel() const { return nodes::firstChildOf<MainMenu>(menu); }
    UpgradeItem* row(int skill) const
    {
        return panel ? dynamic_cast<UpgradeItem*>(panel->upgradeItemLayer->getChildByTag(skill)) : nullptr;
    }
    // A press and a release, each at a world point, then the frames a callback needs.
    void pressAndRelease(const e2d::Vec2& press, const e2d::Vec2& release)
    {
        touch("begin", press.x, press.y);
        if (!(press == release))
            touch("move", release.x, release.y);
        touch("end", release.x, release.y);
        frame();
        frame();
    }
    static e2d::Vec2 centre(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    static std::string text(e2d::Label* label) { return label ? label->getString() : "(none)"; }

    MenuScene_1* menu = nullptr;
    MainMenu* panel = nullptr;
    battlesound::RecordingEngine sounds;
};

} // namespace upgradetest
