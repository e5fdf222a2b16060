// The two fields of an online battle in one process: the local field and the mirror it makes
// share the process's one camera rig, which each battle layer's creation restarts. Measured:
// each field's play layer hangs in the rig's scene current when that field made it, so the
// local field keeps the scene its own creation made and the rig steps only the mirror's.
#include "MirrorFixture.h"
#include "battle/PlayLayer.h"
#include "toolkit/QLCamera.h"
#include "toolkit/QLObject.h"
#include "toolkit/QLScene.h"
#include "versus/GameScene_Battle_1P.h"

namespace {

class TwoFieldsTest : public mirrortest::MirrorFixture {
protected:
    static bool under(e2d::Node* node, e2d::Node* ancestor)
    {
        for (e2d::Node* n = node; n; n = n->getParent())
            if (n == ancestor)
                return true;
        return false;
    }
};

TEST_F(TwoFieldsTest, EachPlayLayerHangsInTheRigOfItsOwnCreationAndTheRigStepsOnlyTheMirror)
{
    QLCamera* camera = QLCamera::getInstance();
    GameScene_Battle_1P* local = GameScene_Battle_1P::create();
    ASSERT_NE(local, nullptr);
    QLScene* localRig = camera->getScene();
    scene->addChild(local);
    for (int n = 0; n < 240 && local->getGameState() != GameScene::kStateRunning; ++n)
        frame();
    ASSERT_EQ(local->getGameState(), GameScene::kStateRunning);
    auto* field = dynamic_cast<GameScene_Battle_2P*>(local->getOpponentScene());
    ASSERT_NE(field, nullptr);
    // Past the mirror's second opening, whose plan set-up would restart its clock.
    seconds(0.5f);
    for (int n = 0; n < 120 && field->getGameState() != GameScene::kStateRunning; ++n)
        frame();
    ASSERT_EQ(field->getGameState(), GameScene::kStateRunning);

    // The local field made its play layer in state 1, before it made the mirror, whose
    // creation restarted the rig with a new scene; the mirror's play layer went there.
    QLScene* mirrorRig = camera->getScene();
    ASSERT_NE(mirrorRig, localRig);
    EXPECT_EQ(local->getGame()->getParent(), localRig);
    EXPECT_EQ(field->getGame()->getParent(), mirrorRig);
    EXPECT_TRUE(under(localRig, local));
    EXPECT_FALSE(under(localRig, field)) << "the local play field is not inside the hidden mirror";
    EXPECT_TRUE(under(mirrorRig, field));

    // Both fields step the rig every running frame; it follows its focus with the mirror's
    // scene only: the local field's scene no longer moves with a camera shift.
    const e2d::Vec2 localAt = localRig->getPosition();
    const e2d::Vec2 mirrorAt = mirrorRig->getPosition();
    QLObject* focus = mirrorRig->getFoucsSprite();
    ASSERT_NE(focus, nullptr);
    focus->setPosition(focus->getPosition() + e2d::Vec2(12.0f, 0.0f));
    frame();
    EXPECT_EQ(localRig->getPosition(), localAt);
    EXPECT_FLOAT_EQ(mirrorRig->getPosition().x, mirrorAt.x - 12.0f) << "moved once, though stepped twice";
    QLObject* localFocus = localRig->getFoucsSprite();
    ASSERT_NE(localFocus, nullptr);
    localFocus->setPosition(localFocus->getPosition() + e2d::Vec2(12.0f, 0.0f));
    frame();
    EXPECT_EQ(localRig->getPosition(), localAt) << "the local field's own focus is followed by nobody";

    local->removeFromParentAndCleanup(true);
    frame();
}

} // namespace
