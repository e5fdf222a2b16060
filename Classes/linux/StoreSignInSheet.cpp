/*
 * Keeps a modal sign-in panel on the running scene for as long as the platform client waits for a
 * player. A per-frame step compares the client's wish with the sheet and the scene at hand, and
 * puts a sheet up or takes it down. Typed text, the last message and the waiting flag live in one
 * draft outside the sheet, because a sheet goes with its scene while a request may outlast it. A
 * tap on sign-in copies the fields to the draft and passes them to the client, whose callback
 * reports to whichever sheet is up by then.
 */
#include "linux/StoreSignInSheet.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "base/Scheduler.h"
#include "extension/Scale9Sprite.h"
#include "label/Label.h"
#include "toolkit/PresentedScreen.h"

namespace {

using e2d::extension::EditBox;

constexpr const char* kSheetFont = "sans-serif";
const e2d::Size kPanelSize(560, 380);
// Centred on kFieldX, a field runs from 40 - 170 = -130 to 210. That leaves 120 points for a title
// starting at -250 and stays within the panel's half width of 280.
const e2d::Size kFieldSize(340, 48);
// The buttons span 20 to 200 on either side of the centre, 40 points apart. Their lower edge, -145
// - 28 = -173, stays above the panel's at -190.
const e2d::Size kButtonSize(180, 56);
constexpr float kFieldX = 40;     // the fields' centre, right of the sheet's centre
constexpr float kTitleX = -250;   // the fields' titles start here
constexpr float kButtonsY = -145; // the buttons' centre, below the sheet's centre
constexpr float kButtonsX = 110;  // each button's centre, left and right of the sheet's centre
constexpr int kMaxAccountLength = 64;
constexpr int kMaxPasswordLength = 64;
// Equal to storeplatform::kMaxTokenBytes, so the longest valid token still fits the field; change
// the two together.
constexpr int kMaxTokenLength = 512;

const char* const kWaitingText = "正在登录…";
// A sign-in that succeeded stays said on the sheet this long before the sheet goes.
constexpr float kSignedInShownSeconds = 1.0f;
const char* const kSignedInText = "已登录，可以换一个账号登录";

// The sheet on the running scene, which owns it.
StoreSignInSheet* s_sheet = nullptr;
// What the sheet shows, kept across scenes while the client waits.
struct SheetDraft {
    std::string account, password, token, message;
    // Kept here and not in the sheet, so a sheet that follows on another scene cannot start a
    // second request while the first is under way.
    bool waiting = false;
};
SheetDraft s_draft;
// The scheduler's key of the per-frame step.
int s_followKey = 0;

e2d::Label* makeLabel(const std::string& text, float size, const e2d::Color4B& colour)
{
    e2d::Label* label = e2d::Label::createWithSystemFont(text, kSheetFont, size);
    if (label)
        label->setTextColor(colour);
    return label;
}

// The bounding box is in the parent's space, so the point must be in the sheet's own, whose direct
// children the buttons are.
bool within(const e2d::Node* node, const e2d::Vec2& point)
{
    return node && node->getBoundingBox().containsPoint(point);
}

} // namespace

void StoreSignInSheet::followScenes()
{
    // Only the address of s_followKey matters: stopFollowing unschedules the step by the same one.
    e2d::Director::getInstance()->getScheduler()->schedulePerFrame([](float) { follow(); }, &s_followKey, 0, false);
}

void StoreSignInSheet::stopFollowing()
{
    e2d::Director::getInstance()->getScheduler()->unscheduleUpdate(&s_followKey);
    if (s_sheet)
        s_sheet->removeFromParent();
    s_sheet = nullptr;
    // Reset last, because removing the sheet runs its onExit, which writes the fields back into
    // the draft.
    s_draft = SheetDraft();
}

StoreSignInSheet* StoreSignInSheet::shown() { return s_sheet; }

bool StoreSignInSheet::isWaiting() { return s_draft.waiting; }

void StoreSignInSheet::follow()
{
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    const bool wanted = StorePlatformClient::getInstance()->isAwaitingSignIn();
    // A sheet saying its sign-in succeeded goes by itself.
    if (s_sheet && s_sheet->_signedIn)
        return;
    // A sheet left on a scene that no longer runs (one pushed over it) goes with its draft kept.
    if (s_sheet && (!wanted || s_sheet->getParent() != scene))
        s_sheet->removeFromParent();
    if (!wanted) {
        // Done after the removal above, whose onExit has just saved the fields; otherwise the
        // typed password would stay in memory.
        s_draft = SheetDraft();
        return;
    }
    // Taking an old sheet down clears s_sheet in its onExit, so this same step can go on to put up
    // a new one.
    if (s_sheet || !scene)
        return;
    if (StoreSignInSheet* sheet = StoreSignInSheet::create()) {
        scene->addChild(sheet, kZOrder);
        // The scene's reference keeps the autoreleased sheet alive. This is a plain pointer, which
        // onExit and the destructor clear.
        s_sheet = sheet;
    }
}

StoreSignInSheet* StoreSignInSheet::create()
{
    auto* sheet = new StoreSignInSheet();
    if (!sheet->initSheet()) {
        delete sheet;
        return nullptr;
    }
    sheet->autorelease();
    return sheet;
}

StoreSignInSheet::~StoreSignInSheet()
{
    if (s_sheet == this)
        s_sheet = nullptr;
    // The fields are children, let go by the base class only after this body, so they must first
    // forget a delegate that is going. They are null when initSheet failed early.
    for (ScreenEditBox* field : {_account, _password, _token})
        if (field)
            field->setDelegate(nullptr);
}

bool StoreSignInSheet::initSheet()
{
    if (!e2d::Layer::init())
        return false;
    e2d::Director* director = e2d::Director::getInstance();
    const e2d::Size visible = director->getVisibleSize();
    const e2d::Vec2 origin = director->getVisibleOrigin();
    _centre = origin + e2d::Vec2(visible.width / 2, visible.height / 2);

    // The game beneath is dimmed and takes no touch.
    addChild(e2d::LayerColor::create(e2d::Color4B(0, 0, 0, 160), visible.width, visible.height));
    // The dimming layer is the last child because it was just added to an empty sheet.
    getChildren().back()->setPosition(origin);
    e2d::LayerColor* panel =
        e2d::LayerColor::create(e2d::Color4B(244, 244, 240, 255), kPanelSize.width, kPanelSize.height);
    // A colour layer is placed by its lower left corner, hence the half size taken off the centre.
    panel->setPosition(_centre - e2d::Vec2(kPanelSize.width / 2, kPanelSize.height / 2));
    addChild(panel);

    if (e2d::Label* title = makeLabel("商店平台账号登录", 28, e2d::Color4B(40, 44, 52, 255))) {
        title->setPosition(_centre + e2d::Vec2(0, 150));
        addChild(title);
    }
    _account = addField(85, "账号", "输入商店平台账号", false);
    _password = addField(25, "密码", "输入密码", true);
    _token = addField(-35, "或令牌", "已有登录令牌时填写", false);
    if (!_account || !_password || !_token)
        return false;
    _account->setMaxLength(kMaxAccountLength);
    _password->setMaxLength(kMaxPasswordLength);
    _token->setMaxLength(kMaxTokenLength);
    _account->setText(s_draft.account);
    _password->setText(s_draft.password);
    _token->setText(s_draft.token);

    _message = makeLabel("", 20, e2d::Color4B(190, 40, 40, 255));
    if (_message) {
        _message->setDimensions(static_cast<unsigned>(kPanelSize.width - 60), 0);
        _message->setAlignment(e2d::TextHAlignment::CENTER);
        _message->setPosition(_centre + e2d::Vec2(0, -88));
        const bool signedIn = StorePlatformClient::getInstance()->isSignedIn();
        // A message carried over in the draft comes first. The hint about changing the account
        // shows only when there is none and the client already has a player.
        _message->setString(s_draft.message.empty() && signedIn ? kSignedInText : s_draft.message);
        addChild(_message);
    }
    _signInButton = addButton(signInButtonCentre(), "登录", e2d::Color4B(56, 132, 222, 255));
    _cancelButton = addButton(cancelButtonCentre(), "取消", e2d::Color4B(150, 150, 150, 255));
    return _message && _signInButton && _cancelButton;
}

// Gives null only when the edit box cannot be made, which fails initSheet; a missing title is
// tolerated. y counts from the sheet's centre.
ScreenEditBox* StoreSignInSheet::addField(float y, const char* title, const char* placeholder, bool password)
{
    const e2d::Vec2 centre = _centre + e2d::Vec2(kFieldX, y);
    if (e2d::Label* label = makeLabel(title, 22, e2d::Color4B(40, 44, 52, 255))) {
        label->setAnchorPoint(e2d::Vec2(0, 0.5f));
        label->setPosition(_centre + e2d::Vec2(kTitleX, y));
        addChild(label);
    }
    e2d::LayerColor* back = e2d::LayerColor::create(e2d::Color4B::WHITE, kFieldSize.width, kFieldSize.height);
    back->setPosition(centre - e2d::Vec2(kFieldSize.width / 2, kFieldSize.height / 2));
    addChild(back);
    ScreenEditBox* box = ScreenEditBox::create(kFieldSize);
    if (!box)
        return nullptr;
    box->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    box->setPosition(centre);
    box->setFontColor(e2d::Color3B(30, 30, 30));
    // Grey enough to say it is a hint, dark enough to read on the white field.
    box->setPlaceholderFontColor(e2d::Color3B(112, 112, 112));
    box->setPlaceHolder(placeholder);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    box->setReturnType(EditBox::KeyboardReturnType::DONE);
    if (password)
        box->setInputFlag(EditBox::InputFlag::PASSWORD);
    box->setDelegate(this);
    addChild(box);
    return box;
}

// The layer handles no touch itself: the sheet's listener tests taps against its box, so the label
// on top needs no handling.
e2d::LayerColor* StoreSignInSheet::addButton(const e2d::Vec2& centre, const char* title, const e2d::Color4B& colour)
{
    e2d::LayerColor* button = e2d::LayerColor::create(colour, kButtonSize.width, kButtonSize.height);
    button->setPosition(centre - e2d::Vec2(kButtonSize.width / 2, kButtonSize.height / 2));
    addChild(button);
    if (e2d::Label* label = makeLabel(title, 24, e2d::Color4B::WHITE)) {
        label->setPosition(centre);
        addChild(label);
    }
    return button;
}

e2d::Vec2 StoreSignInSheet::signInButtonCentre() const { return _centre + e2d::Vec2(-kButtonsX, kButtonsY); }

e2d::Vec2 StoreSignInSheet::cancelButtonCentre() const { return _centre + e2d::Vec2(kButtonsX, kButtonsY); }

void StoreSignInSheet::onEnter()
{
    e2d::Layer::onEnter();
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming every touch, together with swallowing it, keeps the touch from the listeners below
    // the sheet.
    listener->onTouchBegan = [](e2d::Touch*, e2d::Event*) { return true; };
    listener->onTouchEnded = [this](e2d::Touch* touch, e2d::Event*) {
        // What counts is where the finger lifts, not where it landed.
        const e2d::Vec2 at = convertToNodeSpace(touch->getLocation());
        // Held until the handler ends, so that a removal during signIn or cancel cannot delete the
        // sheet while it is in use.
        e2d::RefPtr<StoreSignInSheet> keep(this);
        if (within(_signInButton, at))
            signIn();
        else if (within(_cancelButton, at))
            cancel();
    };
    _touches = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _beneath.hold(getParent(), this);
}

void StoreSignInSheet::onExit()
{
    _beneath.release();
    if (_touches)
        getEventDispatcher()->removeEventListener(_touches.get());
    _touches = nullptr;
    // Only the current sheet saves its fields; another one leaving late must not overwrite the
    // newer draft.
    if (s_sheet == this) {
        keepDraft();
        s_sheet = nullptr;
    }
    e2d::Layer::onExit();
}

// Needs all three fields. A sheet lacking one fails initSheet and never reaches a scene.
void StoreSignInSheet::keepDraft() const
{
    s_draft.account = _account->getText();
    s_draft.password = _password->getText();
    s_draft.token = _token->getText();
}

std::string StoreSignInSheet::message() const { return _message ? _message->getString() : std::string(); }

void StoreSignInSheet::showMessage(const std::string& text)
{
    // Stored first, so the text also survives when no sheet is up and the next one shows it.
    s_draft.message = text;
    if (s_sheet && s_sheet->_message)
        s_sheet->_message->setString(text);
}

void StoreSignInSheet::signIn()
{
    if (s_draft.waiting || _signedIn)
        return;
    keepDraft();
    if (s_draft.token.empty() && s_draft.account.empty()) {
        showMessage("请输入账号和密码，或者令牌");
        return;
    }
    // Set before the client is asked, because the callback may run within that call. Set
    // afterwards, the flag would stay on and block further tries.
    s_draft.waiting = true;
    showMessage(kWaitingText);
    // The answer may come to a later sheet, or to none.
    auto done = [](StorePlatformClient::SheetOutcome outcome) {
        s_draft.waiting = false;
        showMessage(StorePlatformClient::describe(outcome));
        if (outcome == StorePlatformClient::SheetOutcome::SignedIn && s_sheet)
            s_sheet->showSignedIn();
    };
    StorePlatformClient* client = StorePlatformClient::getInstance();
    // A token wins over an account: with both filled in, the account and password are not sent.
    if (!s_draft.token.empty())
        client->signInWithToken(s_draft.token, done);
    else
        client->signInWithAccount(s_draft.account, s_draft.password, done);
}

void StoreSignInSheet::showSignedIn()
{
    // From here follow leaves the sheet alone although the client no longer waits; without this
    // the next frame would remove it before the message could be read. The flag also stops signIn
    // and cancel.
    _signedIn = true;
    if (_message)
        _message->setTextColor(e2d::Color4B(30, 140, 60, 255));
    // The buttons do nothing now: they look it.
    for (e2d::LayerColor* button : {_signInButton, _cancelButton})
        if (button)
            button->setOpacity(110);
    runAction(e2d::Sequence::create(e2d::DelayTime::create(kSignedInShownSeconds),
        e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParent(); }), nullptr));
}

// Does not take the sheet down itself: the client stops waiting, and the next follow step removes
// the sheet and clears the draft. It also works while a sign-in is under way.
void StoreSignInSheet::cancel()
{
    if (!_signedIn)
        StorePlatformClient::getInstance()->cancelSignIn();
}
