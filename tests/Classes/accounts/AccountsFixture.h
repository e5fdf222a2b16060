#pragma once
// The account screens over a fixture lobby on the menus' 1136 x 640 view, talking to the
// user-centre stand-in through the engine's HTTP client. Answers are handed to the test's
// thread and run there, as the frame loop would run them.
#include <string>

#include "../meta/menus/MenuFixture.h"
#include "2d/EventDispatcher.h"
#include "2d/Layer.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreLobby.h"
#include "accounts/WeChatSdk_Manager.h"
#include "data/GameConfig.h"
#include "extension/EditBox.h"
#include "extension/EditBoxImplLinux.h"
#include "harness/LoopbackHttp.h"
#include "harness/UserCentreServer.h"
#include "network/HttpClient.h"
#include "toolkit/ScreenSupport.h"
#include "versus/FriendItem.h"

namespace accountstest {

// The lobby the dialogs stand over: counts its friend-list requests and the buttons it is handed.
class FixtureLobby : public e2d::Layer, public ZBButtonDelegate, public UserCentreLobby {
public:
    static FixtureLobby* make()
    {
        auto* lobby = new FixtureLobby();
        lobby->init();
        lobby->autorelease();
        lobby->setContentSize(e2d::Size(1136, 640));
        lobby->prompt = e2d::Node::create();
        lobby->addChild(lobby->prompt);
        return lobby;
    }
    ~FixtureLobby() override
    {
        if (WeChatSdk_Manager::getInstance()->lobbyLayer == this)
            WeChatSdk_Manager::getInstance()->lobbyLayer = nullptr;
    }
    void requestFriendList() override { ++friendListRequests; }
    FriendItem* getOwnUserCard() override { return ownCard; }
    e2d::Node* getSignInPrompt() override { return prompt; }
    void signInFailed() override { ++signInFailures; }
    void addButton() override { ++buttonsTaken; }
    void removeButton() override { ZBButton::getInstance()->removeAllbutton(); }

    int friendListRequests = 0;
    int signInFailures = 0;
    int buttonsTaken = 0;
    FriendItem* ownCard = nullptr;
    e2d::Node* prompt = nullptr;
};

class AccountsFixture : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        ASSERT_TRUE(server.start());
        server.pointSettingsHere();
        e2d::network::HttpClient* client = e2d::network::HttpClient::getInstance();
        client->setMainThreadPoster(main.poster());
        client->setTimeoutsInMillisecondsForTesting(5000, 2000);
        GameConfig* config = GameConfig::getInstance();
        config->setSelfUserPhoneNum(nullptr);
        config->setUserCenterLoginState(GameConfig::kSignedOut);
        config->setUserSelfDto(FriendInfoDTO::create());
        config->getFriendInfoDtoArray()->removeAllObjects();
        lobby = FixtureLobby::make();
        scene->addChild(lobby);
        frame();
    }
    void TearDown() override
    {
        e2d::network::HttpClient::destroyInstance();
        server.stop();
        kept.clear();
        WeChatSdk_Manager::getInstance()->lobbyLayer = nullptr;
        MenuFixture::TearDown();
    }

    // Opens a screen's file over the lobby, centred, with the lobby's buttons handed to it.
    template <class T> T* openOverLobby(const char* file)
    {
        auto* screen = dynamic_cast<T*>(screens::openScreenFile(file));
        if (!screen)
            return nullptr;
        kept.push_back(screen);
        screen->setPosition(e2d::Vec2(568, 320));
        lobby->addChild(screen);
        buttons()->changeLayer(lobby, screen);
        frame();
        return screen;
    }

    // Types into a field as the keyboard would leave it.
    static void type(e2d::extension::EditBox* box, const std::string& text)
    {
        ASSERT_NE(box, nullptr);
        for (e2d::Node* child : box->getChildren())
            if (auto* view = dynamic_cast<e2d::extension::EditBoxFieldView*>(child)) {
                const_cast<e2d::CustomTextField*>(view->getField())->setText(text);
                return;
            }
        FAIL() << "the box has no field";
    }

    // Runs every answer to what was sent so far: a last request queued behind them answers
    // after them, and its callback runs after theirs.
    void settle()
    {
        bool done = false;
        usercentre::post("settle.ashx", "settle", "{}",
            [&done](e2d::network::HttpClient*, e2d::network::HttpResponse*) { done = true; });
        ASSERT_TRUE(main.runUntil([&] { return done; }));
    }
    // The requests to one endpoint so far.
    std::vector<usercentreserver::RecordedRequest> sent(const std::string& path) { return server->requestsTo(path); }

    static std::string ownId()
    {
        e2d::__String* id = GameConfig::getInstance()->getSelfUserPhoneNum();
        return id ? id->getCString() : "<none>";
    }

    e2dtest::UserCentreServer server;
    e2dtest::MainThreadQueue main;
    FixtureLobby* lobby = nullptr;
    // What the tests look at after it left the scene.
    std::vector<e2d::RefPtr<e2d::Node>> kept;
};

} // namespace accountstest
