#pragma once
// The account screens over a running scene on a 1136 x 640 view, their requests going to the
// user-centre test server; taps and typed text reach the front presented screen.
#include <chrono>
#include <string>
#include <thread>

#include "../AccountScreenTaps.h"
#include "2d/Scene.h"
#include "accounts/AccountAlert.h"
#include "accounts/AccountCredentialStore.h"
#include "accounts/QL_RankInfo.h"
#include "base/UserDefault.h"
#include "harness/LoopbackHttp.h"
#include "harness/ScreenFixture.h"
#include "harness/UserCentreServer.h"
#include "linux/QLSDK_Linux.h"
#include "network/HttpClient.h"
#include "platform/CustomTextField.h"
#include "toolkit/PresentedScreen.h"

namespace accountscreens {

// A surface whose keyboard goes to one text field at a time, as the desktop window's does.
class KeyboardSurfaceView : public e2dtest::FakeSurfaceView {
public:
    using FakeSurfaceView::FakeSurfaceView;
    bool setTextFieldResponder(e2d::CustomTextField* field) override
    {
        e2d::CustomTextField* previous = _field;
        if (previous == field)
            return true;
        if (field && field->getSuperview() != this)
            return false;
        _field = field;
        if (previous && previous->getDelegate())
            previous->getDelegate()->textFieldShouldEndEditing(previous);
        keyboardOpen = field != nullptr;
        return true;
    }
    e2d::CustomTextField* getTextFieldResponder() const override { return _field; }

private:
    e2d::CustomTextField* _field = nullptr;
};

class AccountScreensFixture : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        surface = new KeyboardSurfaceView(1136, 640);
        e2d::GLView* view = e2d::GLView::createWithEAGLView(surface);
        director->setOpenGLView(view);
        view->setDesignResolutionSize(1136, 640, e2d::ResolutionPolicy::FIXED_WIDTH);
        director->runWithScene(e2d::Scene::create());
        // The first frame has no time to run: the scene enters at the second.
        frame();
        frame();
        ASSERT_NE(director->getRunningScene(), nullptr);
        ASSERT_TRUE(server.start());
        server.pointSettingsHere();
        auto* client = e2d::network::HttpClient::getInstance();
        client->setMainThreadPoster(main.poster());
        e2d::UserDefault::getInstance()->setStringForKey("USERNAME", "");
        e2d::UserDefault::getInstance()->setStringForKey("LOG_STATE", "");
        QLSDK_Linux::credentialStore().remove("USERPASSWORD");
        QL_RankInfo::destroyInstance();
    }
    void TearDown() override
    {
        PresentedScreen::dismissAll();
        server.stop();
        e2d::network::HttpClient::destroyInstance();
        QL_RankInfo::destroyInstance();
        ScreenFixture::TearDown();
    }

    void frame()
    {
        advance(16667);
        director->mainLoop();
    }

    static void tapOn(const std::string& name) { accountscreens::tapOn(name); }
    // Taps the field and types the text as one edit; false when the screen refused it.
    static bool typeInto(const std::string& field, const std::string& text)
    {
        tapOn(field);
        return PresentedScreen::type(text);
    }
    // The message of the alert in front, empty when none.
    static std::string alertMessage()
    {
        auto* alert = dynamic_cast<AccountAlert*>(PresentedScreen::front());
        return alert ? alert->message() : std::string();
    }
    static void closeAlert()
    {
        if (dynamic_cast<AccountAlert*>(PresentedScreen::front()))
            tapOn("confirm");
    }
    bool waitFor(const std::function<bool()>& done) { return main.runUntil(done); }
    size_t requestsTo(const char* path) { return server->requestsTo(path).size(); }
    // Whether a request to the path reached the server (which holds it), within a bound.
    bool serverHolds(const char* path)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (requestsTo(path) == 0) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::yield();
        }
        return true;
    }

    e2dtest::UserCentreServer server;
    e2dtest::MainThreadQueue main;
};

} // namespace accountscreens
