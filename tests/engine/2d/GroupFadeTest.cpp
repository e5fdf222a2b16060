// A group faded as one picture lies over what is beneath it exactly as the group drawn whole,
// mixed with the frame beneath by the fade's share: its parts overlapping each other, a
// see-through dim among them, in windows with bars above and below or beside the design area.
#include "harness/FrameChecks.h"
#include "harness/ScreenFixture.h"

#include "2d/Director.h"
#include "2d/GroupFade.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "renderer/Image.h"
#include "renderer/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

// A node drawn through the picture even while whole.
class PicturedGroup : public Node {
public:
    static PicturedGroup* create()
    {
        auto* group = new PicturedGroup();
        group->init();
        group->autorelease();
        return group;
    }
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override
    {
        if (!_fade.visit(renderer, 255, [&] { Node::visit(renderer, parentTransform, parentFlags); }))
            Node::visit(renderer, parentTransform, parentFlags);
    }

private:
    GroupFade _fade;
};

// A plate of 96 x 64 texels whose outline fades out over its outer 6 texels, as a drawn
// plate's anti-aliased edge does.
Texture2D* softPlate(bool premultiplied)
{
    const int wide = 96, high = 64;
    std::vector<unsigned char> texels(static_cast<size_t>(wide) * high * 4);
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x) {
            const int inset = std::min(std::min(x, wide - 1 - x), std::min(y, high - 1 - y));
            const float alpha = std::min(1.0f, inset / 6.0f);
            const float colour[3] = {230, 190, 70};
            unsigned char* t = &texels[(static_cast<size_t>(y) * wide + x) * 4];
            for (int k = 0; k < 3; ++k)
                t[k] = static_cast<unsigned char>(std::lround(colour[k] * (premultiplied ? alpha : 1.0f)));
            t[3] = static_cast<unsigned char>(std::lround(255 * alpha));
        }
    Image image;
    if (!image.initWithRawData(texels.data(), static_cast<ssize_t>(texels.size()), wide, high, 8, premultiplied))
        return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithImage(&image)) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

class GroupFadeTest : public e2dtest::ScreenFixture {
protected:
    void attach(int width, int height)
    {
        if (surface) {
            surface->release();
            surface = nullptr;
        }
        attachWindow(width, height);
    }
    void run(Scene* scene)
    {
        if (director->getRunningScene())
            director->replaceScene(scene);
        else
            director->runWithScene(scene);
        drawnInWindow(1.0f / 60, e2dtest::kBlack); // the scene switches in
    }
};

// Drawn through the picture at whole, a soft-edged plate (its own texture premultiplied or not,
// off the pixel grid, scaled as a pop-up grows in, one far from the window's centre) is the plate
// drawn directly, pixel for pixel: the picture lies back one to one, its outline no more opaque
// than on the screen.
TEST_F(GroupFadeTest, APicturedPlateAtWholeIsThePlateDrawnDirectly)
{
    const struct {
        int width, height;
    } windows[] = {{1136, 640}, {800, 600}, {1280, 560}};
    for (const auto& window : windows)
        for (const bool premultiplied : {true, false}) {
            SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) +
                (premultiplied ? " premultiplied" : " straight"));
            attach(window.width, window.height);
            Texture2D* texture = softPlate(premultiplied);
            ASSERT_NE(texture, nullptr);
            Scene* scene = Scene::create();
            scene->addChild(LayerColor::create(Color4B(30, 90, 160, 255), 1136, 640));
            PicturedGroup* group = PicturedGroup::create();
            scene->addChild(group);
            Sprite* plate = Sprite::createWithTexture(texture);
            plate->setPosition(Vec2(568.3f, 320.7f));
            plate->setScale(3.37f);
            group->addChild(plate);
            Sprite* small = Sprite::createWithTexture(texture);
            small->setPosition(Vec2(200.5f, 150.25f));
            small->setScale(0.83f);
            group->addChild(small);
            run(scene);
            const e2dtest::PixelBuffer pictured = drawnInWindow(1e-6f, e2dtest::kBlack);
            plate->retain();
            small->retain();
            group->removeAllChildren();
            scene->addChild(plate);
            scene->addChild(small);
            plate->release();
            small->release();
            const e2dtest::PixelBuffer direct = drawnInWindow(1e-6f, e2dtest::kBlack);
            int off = 0;
            for (int y = 0; y < direct.height(); ++y)
                for (int x = 0; x < direct.width(); ++x) {
                    const e2dtest::RGBA a = pictured.at(x, y), b = direct.at(x, y);
                    const bool near = std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
                    if (!near && ++off <= 5)
                        ADD_FAILURE() << "(" << x << ", " << y << ") pictured " << framechecks::rgb(a) << ", drawn "
                                      << framechecks::rgb(b);
                }
            EXPECT_EQ(off, 0) << "pixels of the pictured plate off the plate drawn directly";
        }
}

TEST_F(GroupFadeTest, TheFadedGroupIsTheWholeGroupMixedWithWhatIsBeneath)
{
    const struct {
        int width, height;
    } windows[] = {{1136, 640}, {800, 600}, {1280, 560}};
    for (const auto& window : windows) {
        SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height));
        attach(window.width, window.height);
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
        run(scene);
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
