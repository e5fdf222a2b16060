#pragma once
// The store platform's own sign-in sheet on Linux, drawn over whatever screen runs while the
// platform client waits for a player (StorePlatformClient::isAwaitingSignIn): an account and a
// password, or a token, a sign-in and a cancel button, and a line saying how the last try
// ended. It takes every touch while it is up, and holds the time of the screen beneath (a
// timeline, a countdown), so what that screen shows in time is still there to see after it.
// It belongs to the running scene: when that scene goes, a new sheet comes up on the next one
// with what was typed and said (kept in memory only, and dropped once the client no longer
// waits, when the sheet goes too).
#include <string>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/EditBox.h"
#include "linux/StorePlatformClient.h"
#include "toolkit/HeldTime.h"

class ScreenEditBox;
namespace e2d {
class Label;
class LayerColor;
}

class StoreSignInSheet : public e2d::Layer, public e2d::extension::EditBoxDelegate {
public:
    // Above every screen of the game.
    static constexpr int kZOrder = 1 << 20;

    // From now on, each frame puts the sheet on the running scene while the client waits and
    // takes it away when it no longer does.
    static void followScenes();
    // Tests: no more following, and the sheet taken away.
    static void stopFollowing();
    // The sheet on screen; null when none.
    static StoreSignInSheet* shown();

    static StoreSignInSheet* create();
    ~StoreSignInSheet() override;

    void onEnter() override;
    void onExit() override;

    // The buttons, as their taps do.
    void signIn();
    void cancel();

    ScreenEditBox* accountField() const { return _account; }
    ScreenEditBox* passwordField() const { return _password; }
    ScreenEditBox* tokenField() const { return _token; }
    // The line under the fields: empty, "正在登录…" while a sign-in is under way, or how the
    // last one ended.
    std::string message() const;
    // A sign-in is under way.
    static bool isWaiting();
    // The sign-in succeeded: the sheet says so for a moment, its buttons still, then goes.
    bool saysSignedIn() const { return _signedIn; }
    // The buttons' centres in the running scene's points.
    e2d::Vec2 signInButtonCentre() const;
    e2d::Vec2 cancelButtonCentre() const;

private:
    StoreSignInSheet() = default;
    bool initSheet();
    ScreenEditBox* addField(float y, const char* title, const char* placeholder, bool password);
    e2d::LayerColor* addButton(const e2d::Vec2& centre, const char* title, const e2d::Color4B& colour);
    // Keeps what the fields hold for the sheet that may follow this one.
    void keepDraft() const;
    static void showMessage(const std::string& text);
    void showSignedIn();
    static void follow();

    e2d::Vec2 _centre;
    ScreenEditBox* _account = nullptr;
    ScreenEditBox* _password = nullptr;
    ScreenEditBox* _token = nullptr;
    e2d::Label* _message = nullptr;
    e2d::LayerColor* _signInButton = nullptr;
    e2d::LayerColor* _cancelButton = nullptr;
    bool _signedIn = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touches;
    HeldTime _beneath;
};
