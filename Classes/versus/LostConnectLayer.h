#pragma once
// The one-button notice of "lostConnectLayer.sbi", for three failures: box type 0 (and any
// value but 1 and 2) the online battle lost its connection, and the button returns to the
// main menu; 1 a refused registration and 2 a refused sign-in, where the button only closes
// the notice and hands the buttons back to the dialog beneath. The opener sets the box type
// before the notice enters and before it is handed the buttons. Every touch is claimed, so
// nothing behind it reacts while it is shown.
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class LostConnectLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    // The box types of the two account failures.
    static constexpr int kRegistrationRefused = 1;
    static constexpr int kSignInRefused = 2;

    E2D_CREATE_FUNC(LostConnectLayer)

    bool init() override;
    void onEnter() override;
    void addButton() override;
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
    LostConnectLayer()
        : ScenePanel("LostConnectLayer", Style::Lenient)
    {
    }

private:
    // "btn2" and "wordSpr", each a sprite.
    std::vector<scenemembers::Slot> members() override;
    void closeOverParent();

    int _faceMaskID = 0;
    int _boxType = 0;
};

E2D_SCREEN_LOADER(LostConnectLayer, LayerLoader)
