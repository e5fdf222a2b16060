// The battle camera rig on a 1136 x 640 window with a content scale factor of 1.
#include "toolkit/QLCamera.h"

#include <gtest/gtest.h>

#include "2d/Layer.h"
#include "ToolkitFixture.h"
#include "base/Scheduler.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"
#include "toolkit/QLContainer.h"
#include "toolkit/QLObject.h"
#include "toolkit/QLScene.h"

namespace {

using e2d::Vec2;

// Builds the whole rig for each test: the layer holds the container, the container holds the
// scene, and the scene holds both the sprite and the focus object. Tests move, scale or turn the
// focus object, call update() and then read where content points land on the screen.
class QLCameraTest : public toolkittest::ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // The focus object is made from this image, so it must exist before start(); the last test
        // shows that create() gives null without it.
        writeImage("CloseNormal.png", 8, 8);
        camera = QLCamera::create();
        // The camera is used beyond this function, so the fixture holds a reference of its own and
        // gives it back in TearDown, before the toolkit is taken down.
        camera->retain();
        layer = e2d::Layer::create();
        scene->addChild(layer);
        // The scene and container have to be in place before start(), which links them to the
        // layer and adds the sprite and focus object.
        camera->setScene(QLScene::create());
        camera->setContainer(QLContainer::create());
        sprite = e2d::Sprite::create();
        camera->start(layer, sprite);
        focus = camera->getScene()->getFoucsSprite();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use focus
        // unchecked.
        ASSERT_NE(focus, nullptr);
    }
    void TearDown() override
    {
        camera->release();
        ToolkitFixture::TearDown();
    }

    // Where a point of the content node shows on the screen.
    Vec2 onScreen(const Vec2& contentPoint) { return camera->getScene()->convertToWorldSpace(contentPoint); }

    QLCamera* camera = nullptr;
    e2d::Layer* layer = nullptr;
    e2d::Sprite* sprite = nullptr;
    QLObject* focus = nullptr;
};

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

TEST_F(QLCameraTest, InitialNumbersAndTheBuiltRig)
{
    EXPECT_FLOAT_EQ(camera->getWinSize().width, 1136);
    EXPECT_FLOAT_EQ(camera->getWinSize().height, 640);
    EXPECT_FLOAT_EQ(camera->getViewSize().width, 1000);
    EXPECT_FLOAT_EQ(camera->getViewSize().height, 2000);
    expectNear(camera->getNextPoint(), Vec2(568, 320));
    expectNear(camera->getCentrePoint(), Vec2(568, 320));

    // The focus object: transparent, at the centre, above everything in the content node.
    expectNear(focus->getPosition(), Vec2(568, 320));
    expectNear(focus->getMapPosition(), Vec2(568, 320));
    EXPECT_EQ(focus->getOpacity(), 0);
    EXPECT_EQ(focus->getLocalZOrder(), 1000);
    EXPECT_EQ(focus->getParent(), camera->getScene());
    EXPECT_EQ(sprite->getParent(), camera->getScene());
    EXPECT_EQ(sprite->getLocalZOrder(), 0);
    // The product is worked out in double and only then narrowed: about 452.128 and 384.
    expectNear(sprite->getPosition(), Vec2(static_cast<float>(1136 * 0.398), static_cast<float>(640 * 0.6)));

    QLContainer* container = camera->getContainer();
    EXPECT_FLOAT_EQ(container->getContentSize().width, 1000);
    EXPECT_FLOAT_EQ(container->getContentSize().height, 2000);
    // The window's centre as a fraction of the view: 568 / 1000 and 320 / 2000. With the container
    // placed at 568, 320 its corner falls at 568 - 0.568 x 1000 = 0, which is why content and
    // layer line up below.
    EXPECT_NEAR(container->getAnchorPoint().x, 0.568, 1e-6);
    EXPECT_NEAR(container->getAnchorPoint().y, 0.16, 1e-6);
    expectNear(container->getPosition(), Vec2(568, 320));
    EXPECT_EQ(container->getParent(), layer);
    EXPECT_EQ(camera->getScene()->getParent(), container);
    // The content node lines up with the layer.
    expectNear(onScreen(Vec2(0, 0)), Vec2(0, 0));
    expectNear(onScreen(Vec2(100, 50)), Vec2(100, 50));
}

TEST_F(QLCameraTest, TheContentMovesAgainstTheFocusObject)
{
    // With the focus object still at its starting point, an update must leave everything where it
    // is.
    camera->update(1.0f / 60);
    expectNear(camera->getScene()->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(camera->getContainer()->getScale(), 1);
    EXPECT_FLOAT_EQ(camera->getContainer()->getRotation(), 0);

    // Ten to the right for the focus object puts the scene ten to the left: 578 - 10 = 568, the
    // same place on the screen.
    focus->setPosition(focus->getPosition() + Vec2(10, 0));
    camera->update(1.0f / 60);
    expectNear(camera->getScene()->getPosition(), Vec2(-10, 0));
    expectNear(camera->getCentrePoint(), Vec2(578, 320));
    // The focus object stays on the same screen point.
    expectNear(onScreen(focus->getPosition()), Vec2(568, 320));
    // A second update without movement adds nothing; otherwise the content would drift by ten
    // every frame.
    camera->update(1.0f / 60);
    expectNear(camera->getScene()->getPosition(), Vec2(-10, 0));
}

TEST_F(QLCameraTest, ScaleAndRotationPivotAboutTheCentre)
{
    // This content point lies at the container's anchor, so neither the scale nor the rotation may
    // move it.
    const Vec2 underCentre(568, 320);
    focus->setScale(2);
    focus->setRotation(30);
    camera->update(0);
    EXPECT_FLOAT_EQ(camera->getContainer()->getScale(), 2);
    EXPECT_FLOAT_EQ(camera->getContainer()->getRotation(), 30);
    expectNear(onScreen(underCentre), Vec2(568, 320));
    // Another point moves away from the centre by the scale.
    focus->setRotation(0);
    camera->update(0);
    // Ten right of the centre becomes twenty at scale 2, hence 588. The rotation was set back to 0
    // so that the offset stays along x.
    expectNear(onScreen(Vec2(578, 320)), Vec2(588, 320));
}

TEST_F(QLCameraTest, SettersRetainAndTheSingletonStays)
{
    QLScene* old = camera->getScene();
    // Keeps the old scene alive after the camera lets it go, so its count can still be read.
    old->retain();
    const unsigned before = old->getReferenceCount();
    camera->setScene(old);  // the same object again changes nothing
    EXPECT_EQ(old->getReferenceCount(), before);
    camera->setScene(QLScene::create());
    EXPECT_EQ(old->getReferenceCount(), before - 1);
    old->release();
    EXPECT_EQ(QLCamera::getInstance(), QLCamera::getInstance());

    // The focus object keeps a scheduler of its own and leaves the node's alone.
    auto* own = new e2d::Scheduler();
    // The count goes from the creator's 1 to 2 as the focus object takes a reference, and back to
    // 1 when null replaces it, leaving the last one to the release below.
    focus->setScheduler(own);
    EXPECT_EQ(focus->getScheduler(), own);
    EXPECT_EQ(own->getReferenceCount(), 2u);
    focus->setScheduler(nullptr);
    EXPECT_EQ(own->getReferenceCount(), 1u);
    own->release();
}

TEST_F(QLCameraTest, NoFocusObjectWithoutItsImage)
{
    // The resource pack holds the image too: keep the bundle out of this lookup.
    const std::vector<std::string> roots = e2d::FileUtilsLinux::getBundleRoots();
    e2d::FileUtilsLinux::setBundleRoots({folder.path() + "/none"});
    // SetUp has already found the image, and a remembered path would still lead to it; the cache
    // has to go before the lookup can fail.
    e2d::FileUtils::getInstance()->purgeCachedEntries();
    e2d::FileUtils::getInstance()->setSearchPaths({folder.path() + "/none/"});
    EXPECT_EQ(QLObject::create(), nullptr);
    e2d::FileUtilsLinux::setBundleRoots(roots);
    // Drops what was looked up under the empty folder, so that later lookups go by the restored
    // roots.
    e2d::FileUtils::getInstance()->purgeCachedEntries();
}

} // namespace
