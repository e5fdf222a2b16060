// A group faded as one picture lies over what is beneath it exactly as the group drawn whole,
// mixed with the frame beneath by the fade's share: its parts overlapping each other, a
// see-through dim among them, in windows with bars above and below or beside the design area.
#include "harness/FrameChecks.h"
#include "harness/ScreenFixture.h"

#include "2d/Director.h"
#include "2d/GroupFade.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"

using namespace e2d;

namespace {

// A node drawn as one picture while its own opacity is below whole.
class FadingGroup : public Node {
public:
    static FadingGroup* create()
    {
        auto* group = new FadingGroup();
        group->init();
        group->autorelease();
        return group;
    }
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override
    {
        if (getOpacity() == 255 ||
            !_fade.visit(renderer, getOpacity(), [&] { Node::visit(renderer, parentTransform, parentFlags); }))
            Node::visit(renderer, parentTransform, parentFlags);
    }

private:
    GroupFade _fade;
};

class GroupFadeTest : public e2dtest::ScreenFixture { };

TEST_F(GroupFadeTest, TheFadedGroupIsTheWholeGroupMixedWithWhatIsBeneath)
{
    const struct {
        int width, height;
    } windows[] = {{1136, 640}, {800, 600}, {1280, 560}};
    for (const auto& window : windows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        if (surface) {
            surface->release();
            surface = nullptr;
        }
        attachWindow(window.width, window.height);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(200, 60, 40, 255), 1136, 640));
        FadingGroup* group = FadingGroup::create();
        scene->addChild(group);
        group->addChild(LayerColor::create(Color4B(0, 0, 0, 150), 1136, 640));    // a dim
        group->addChild(LayerColor::create(Color4B(40, 60, 120, 255), 500, 260)); // a plate
        group->getChildren().back()->setPosition(Vec2(300, 190));
        group->addChild(LayerColor::create(Color4B(250, 250, 250, 255), 200, 60)); // words on it
        group->getChildren().back()->setPosition(Vec2(400, 280));
        group->addChild(LayerColor::create(Color4B(0, 255, 0, 128), 200, 120)); // half over its edge
        group->getChildren().back()->setPosition(Vec2(700, 150));
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        drawnInWindow(1.0f / 60, e2dtest::kBlack); // the scene switches in
        const e2dtest::PixelBuffer whole = drawnInWindow(1e-6f, e2dtest::kBlack);
        group->setVisible(false);
        const e2dtest::PixelBuffer beneath = drawnInWindow(1e-6f, e2dtest::kBlack);
        group->setVisible(true);
        for (const int opacity : {200, 128, 40}) {
            SCOPED_TRACE("at " + std::to_string(opacity));
            group->setOpacity(static_cast<uint8_t>(opacity));
            const framechecks::FadeReading reading = framechecks::fadedAsOne(
                beneath, whole, drawnInWindow(1e-6f, e2dtest::kBlack), {0, 0, whole.width(), whole.height()}, 3);
            for (const std::string& fault : reading.faults)
                ADD_FAILURE() << fault;
            EXPECT_NEAR(reading.share, opacity / 255.0, 0.01);
        }
    }
}

} // namespace
