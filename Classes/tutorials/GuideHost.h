#pragma once
// GuideHost: what the in-level demonstration host and the help page share. Both show one
// demonstration (or a still picture) inside a framed area of their scene file, clipped by a
// scroll view made anew at every load; a cover fades off the area as a demonstration starts
// and back over it once the demonstration's script has reached its end value, and a replay
// button then loads the same demonstration again as a new layer. Every touch goes to the
// button registry.
//
// Whatever removes a demonstration puts the scheduler's time scale back to 1: a drag step
// slows the whole game to 0.2 and only the drag's own end restores it.
#include <vector>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/WholeFade.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class LayerColor;
class Sprite;
}
class Guide_Base;

class GuideHost : public e2d::Layer,
                  public PanelTouches,
                  public scenebuilder::SBMemberVariableAssigner,
                  public ZBButtonDelegate,
                  public e2d::extension::ScrollViewDelegate,
                  public scenebuilder::SBAnimationManagerDelegate,
                  public scenebuilder::NodeLoaderListener {
public:
    ~GuideHost() override;

    // The layer's init; guideIndex 1.
    bool init() override;

    // A file's "fadeout" that fades the root fades the layer with it as one picture.
    void visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node) override;
    // Every named member must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* loader) override;

    // Every frame: once the shown demonstration's step reaches its class's end value, the
    // step moves one on (so the end is acted on once), the cover fades in and the replay
    // button shows after it.
    void tick(float dt);
    // Shows the replay button and registers it.
    void showreplayGuideBtn();
    // Loads the demonstration of guideIndex again; the replay button hides and leaves the
    // registry.
    void replayGuideSelector();

    // The number of the demonstration shown; a replay loads it again.
    int guideIndex = 1;
    // Scene-file members (weak: the layer's tree holds them).
    e2d::LayerColor* guideLayerBG = nullptr;
    e2d::extension::ScrollView* guideScrollView = nullptr;
    // The demonstration or picture shown; null once the area is emptied.
    e2d::Node* guideLayer = nullptr;
    e2d::Sprite* maskBG = nullptr;
    e2d::Sprite* replayGuide = nullptr;
    e2d::Sprite* up_frame = nullptr;
    e2d::Sprite* bg_mask = nullptr;
    // The way-on words under the replay button, while it shows; null before.
    e2d::Sprite* wayOnHint = nullptr;

protected:
    GuideHost()
        : PanelTouches(this, Space::InPanel)
    {
    }

    // The class's name in fatal lines about its scene file.
    virtual const char* className() const = 0;
    // The words shown under the replay button that say how the player goes on from an ended
    // demonstration; null where the way on is in plain sight.
    virtual const char* wayOnPicture() const { return nullptr; }
    // The named members of the scene file; each class adds its own button.
    virtual std::vector<scenemembers::Slot> memberSlots();
    // Loads the demonstration of the number for a replay; nothing for a number it has none for.
    virtual void loadGuide(int number) = 0;
    // The shown layer as a watched demonstration, with its class's end value and what the
    // watcher writes once it has seen it; false for anything else (a picture page). The
    // classes are tested in the order of their numbers.
    virtual bool endValueOf(e2d::Node* shown, Guide_Base*& guide, int& end, int& written) const;

    // The opening shared by both: the touch listener, the timeline delegate, the replay
    // button hidden and the layers of cover, frame and button.
    void openArea(bool swallowTouches);
    // Reads the scene file into a new scroll view inside the area, scaled to the area's
    // height, and fades the cover off; a demonstration plays its "bgAction", a picture page
    // shows the picture. The root, or null when the file cannot be read.
    e2d::Node* loadIntoArea(const char* fileName, const char* picture = nullptr);
    // The picture page: "GuideLayerPic.sbi" showing the whole picture on its child tagged 1.
    e2d::Node* loadPicture(const char* picture);
    // Time scale 1, the area emptied into a new empty scroll view, nothing shown.
    void clearArea();
    // Plays the layer's own "fadeout", when it has timelines.
    void playFadeout();
    // Keeps the layer alive to the end of the frame and has its parent remove it.
    void removeFromParentSafely();

private:
    // A new scroll view in the emptied area.
    void newScrollView();

    WholeFade _fade;
};
