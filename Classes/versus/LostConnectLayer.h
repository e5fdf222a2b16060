#pragma once
// The one-button notice of "lostConnectLayer.sbi", for three failures: box type 0 (and any
// value but 1 and 2) the online battle lost its connection, and the button returns to the
// main menu; 1 a refused registration and 2 a refused sign-in, where the button only closes
// the notice and hands the buttons back to the dialog beneath. The opener sets the box type
// before the notice enters and before it is handed the buttons. Every touch is claimed, so
// nothing behind it reacts while it is shown.
#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Sprite;
}

class LostConnectLayer : public e2d::Layer,
                         public scenebuilder::SBMemberVariableAssigner,
                         public ZBButtonDelegate,
                         public e2d::extension::ScrollViewDelegate {
public:
    // The box types of the two account failures.
    static constexpr int kRegistrationRefused = 1;
    static constexpr int kSignInRefused = 2;

    E2D_CREATE_FUNC(LostConnectLayer)
    ~LostConnectLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    // Takes "btn2" and "wordSpr", each a sprite.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;
    void removeButton() override;
    virtual int getFaceMaskID() const { return _faceMaskID; }
    virtual void setFaceMaskID(int id) { _faceMaskID = id; }
    virtual int getBoxType() const { return _boxType; }
    virtual void setBoxType(int type) { _boxType = type; }

    // The button's actions: the connection's (back to the main menu) and the two account
    // failures' (close).
    void moveoutLayerAction();
    void loginFailSelector();
    void registerFailSelector();

    e2d::Sprite* btn2 = nullptr; // nodes of the scene file's tree
    e2d::Sprite* wordSpr = nullptr;

protected:
    LostConnectLayer() = default;

private:
    void closeOverParent();

    int _faceMaskID = 0;
    int _boxType = 0;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(LostConnectLayer, LayerLoader)
