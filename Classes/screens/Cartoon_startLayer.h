#pragma once
// The opening comic (root of "Cartoon_start2.sbi"): its pictures play as the file's own
// timeline; the layer scales the 1136 x 852 page to the window's height and waits for one
// touch, which starts the first battle through the loading screen's logo variant.
#include <functional>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Scene;
}

class Cartoon_startLayer : public e2d::Layer,
                           public scenebuilder::SBMemberVariableAssigner,
                           public ZBButtonDelegate,
                           public e2d::extension::ScrollViewDelegate {
public:
    E2D_CREATE_FUNC(Cartoon_startLayer)
    ~Cartoon_startLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override { }
    void removeButton() override { }

    bool getIsTouched() const { return _isTouched; }

    // Makes the scene that holds the loading screen in its logo variant, led to the chosen
    // level; null leaves the comic running. Tests put a fixture here; null restores the real one.
    typedef std::function<e2d::Scene*()> LoadingSceneMaker;
    static void setLoadingSceneMaker(const LoadingSceneMaker& maker);

protected:
    Cartoon_startLayer() = default;

private:
    void endComic();

    bool _isTouched = false;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(Cartoon_startLayer, LayerLoader)
