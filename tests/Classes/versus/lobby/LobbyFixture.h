#pragma once
// The online lobby read from the pack, opened from the real main menu, with the user-centre
// stand-in of the account tests and the scripted session standing in for the realtime one.
#include <cstdlib>
#include <string>
#include <vector>

#include "../../accounts/AccountScreenTaps.h"
#include "../../accounts/AccountsFixture.h"
#include "2d/Scene.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "linux/PPSDKManager_Linux.h"
#include "linux/StorePlatformClient.h"
#include "meta/MenuScene_1.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "shell/ScreenRegistry.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/PresentedScreen.h"
#include "versus/Battle_MenuLayer.h"
#include "versus/FriendItem.h"
#include "versus/OnlineSession.h"

namespace lobbytest {

class LobbyFixture : public accountstest::AccountsFixture {
protected:
    void SetUp() override
    {
        // The real screens go first: the menu fixture's roots then fill only the names the
        // program does not have.
        static const bool registered = [] {
            screens::registerScreenClasses(scenebuilder::NodeLoaderLibrary::getInstance());
            return true;
        }();
        (void)registered;
        AccountsFixture::SetUp();
        OnlineSession::install(nullptr);
        session()->reset();
        resetMatchState();
        GameConfig::getInstance()->getPvpUserInfoDtoArray()->removeAllObjects();
        data()->setGameBeginGuideState(5);
        data()->setPvpGuideState(3);
        store()->setIntegerForKey("userCheckPointState_231", 1);
    }
    void TearDown() override
    {
        // The store sign-in a test started, and the notices it left.
        PPSDKManager_Linux::getInstance()->reset();
        StorePlatformClient::getInstance()->reset();
        unsetenv("E2D_STORE_SIGNIN_TOKEN");
        PresentedScreen::dismissAll();
        // Scenes first, so that no screen outlives the state it reads.
        menu = nullptr;
        battleMenu = nullptr;
        session()->reset();
        resetMatchState();
        GameConfig* config = GameConfig::getInstance();
        config->getPvpUserInfoDtoArray()->removeAllObjects();
        config->getFriendInfoDtoArray()->removeAllObjects();
        config->setSelfUserPhoneNum(nullptr);
        config->setUserCenterLoginState(GameConfig::kSignedOut);
        AccountsFixture::TearDown();
    }
    bool writesRouteFile(const char* file) const override { return std::string(file) != "pvp_menu.sbi"; }

    static void resetMatchState()
    {
        GameConfig* config = GameConfig::getInstance();
        config->setGameReadyState(GameConfig::kInLobby);
        config->setGameLostConnectState(GameConfig::kConnected);
        config->setOtherUserPhoneNum(nullptr);
    }
    static ScriptedOnlineSession* session() { return ScriptedOnlineSession::shared(); }
    // The messages of the account notices shown, front last.
    static std::vector<std::string> alerts() { return accountscreens::alerts(); }
    static GameConfig* config() { return GameConfig::getInstance(); }
    static int readyState() { return config()->getGameReadyState(); }

    // Signs the player in as the sign-in dialogs leave it.
    static void signIn(const std::string& id, const std::string& name)
    {
        config()->setSelfUserPhoneNum(e2d::__String::create(id));
        config()->setUserCenterLoginState(GameConfig::kSignedIn);
        FriendInfoDTO* own = FriendInfoDTO::create();
        own->setFriendName(e2d::__String::create(name));
        own->setFriendPhoneNum(e2d::__String::create(id));
        config()->setUserSelfDto(own);
    }
    static FriendInfoDTO* player(const std::string& id, const std::string& name)
    {
        FriendInfoDTO* r = FriendInfoDTO::create();
        r->setFriendPhoneNum(e2d::__String::create(id));
        r->setFriendName(e2d::__String::create(name));
        r->setFriendIcon(e2d::__String::create(""));
        return r;
    }
    static void addFriend(const std::string& id, const std::string& name)
    {
        config()->getFriendInfoDtoArray()->addObject(player(id, name));
    }

    // The main menu alone in a new scene, as its openers show it.
    MenuScene_1* openMenu()
    {
        menu = dynamic_cast<MenuScene_1*>(screens::openScreenFile("menu_new.sbi"));
        EXPECT_NE(menu, nullptr);
        if (!menu)
            return nullptr;
        e2d::Scene* menuScene = e2d::Scene::create();
        menuScene->addChild(menu);
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, menu);
        director->replaceScene(menuScene);
        frame();
        return menu;
    }
    // The lobby through the menu's entry: its button, then the frames of its fade-in.
    Battle_MenuLayer* openLobby()
    {
        if (!openMenu())
            return nullptr;
        tap(menu->openRankList);
        battleMenu = lobbyOf(menu);
        EXPECT_NE(battleMenu, nullptr) << "the menu's entry opens the lobby";
        frames(0.4f);
        return battleMenu;
    }
    static Battle_MenuLayer* lobbyOf(e2d::Node* parent) { return nodes::firstChildOf<Battle_MenuLayer>(parent); }
    // The strip's cards in their order.
    std::vector<FriendItem*> cards() const
    {
        std::vector<FriendItem*> out;
        if (battleMenu && battleMenu->getScrollContainer())
            for (e2d::Node* child : battleMenu->getScrollContainer()->getChildren())
                if (auto* card = dynamic_cast<FriendItem*>(child))
                    out.push_back(card);
        return out;
    }
    // A tap at the centre of a node, in design points.
    void tapCentre(e2d::Node* node)
    {
        ASSERT_NE(node, nullptr);
        const e2d::Rect box = screens::worldBox(node);
        tapAt(box.getMidX(), box.getMidY());
    }
    bool sessionCalled(const std::string& call) const
    {
        for (const std::string& line : session()->calls())
            if (line == call)
                return true;
        return false;
    }

    MenuScene_1* menu = nullptr;
    Battle_MenuLayer* battleMenu = nullptr;
};

} // namespace lobbytest
