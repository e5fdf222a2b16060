#pragma once
// The about page (root of "Aboutus_word.sbi"), laid over the options panel: a picture of
// the text and one back button that gives the panel its buttons again.
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class AboutUsLayer : public ScenePanel {
public:
    E2D_CREATE_FUNC(AboutUsLayer)

    void addButton() override;

    // Back button: the buttons go back to the parent, which removes the page.
    void moveoutLayerAction();

    e2d::Sprite* quitBtn = nullptr;

protected:
    AboutUsLayer()
        : ScenePanel("AboutUsLayer", Style::Lenient)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
};

E2D_SCREEN_LOADER(AboutUsLayer, LayerLoader)
