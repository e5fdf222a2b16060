// The scene-file members of the host, the help menu and page and demonstration 6: a member
// the file lacks, or gives of another class, is fatal naming it; other names are declined.
#include "../../../engine/platform/DeathTestFolder.h"
#include "2d/Layer.h"
#include "2d/Sprite.h"
#include "HelpFixture.h"
#include "tutorials/Guide_6.h"
#include "tutorials/HelpInfoLayer.h"
#include "tutorials/HelpLayer.h"

namespace {

using helptest::HelpFixture;
using MembersDeathTest = HelpFixture;

TEST_F(MembersDeathTest, AMissingOrMistypedMemberIsFatalAndOtherNamesAreDeclined)
{
    // EXPECT_DEATH runs its statement in a child process, so neither the abort nor anything stored
    // there reaches this one: the same objects can be used again after each death.
    e2dtest::ThreadsafeDeathTests deaths;
    // The sprite serves both as a fitting value and as one of the wrong class, depending on the
    // member it is offered to.
    e2d::Sprite* sprite = e2d::Sprite::create();
    e2d::Layer* layer = e2d::Layer::create();

    GuideLayer_BG* host = GuideLayer_BG::create();
    // Nothing has been assigned yet, so the end of loading stops at the first member it checks;
    // changing the order of the checks changes the name expected here.
    EXPECT_DEATH(host->onNodeLoadFinished(host, nullptr), "GuideLayer_BG: this->guideLayerBG is missing");
    EXPECT_DEATH(host->onAssignSBMemberVariable(host, "guideLayerBG", sprite), "this->guideLayerBG");
    EXPECT_TRUE(host->onAssignSBMemberVariable(host, "skipGuide", sprite));
    EXPECT_EQ(host->skipGuide, sprite);
    // A name of the help page's, which takes it below; the page in turn declines the host's
    // skipGuide.
    EXPECT_FALSE(host->onAssignSBMemberVariable(host, "closeShopLayer", sprite));
    // The name is the host's own, but the target is another node: it is declined and the field
    // stays null.
    EXPECT_FALSE(host->onAssignSBMemberVariable(sprite, "maskBG", sprite));
    EXPECT_EQ(host->maskBG, nullptr);

    HelpInfoLayer* page = HelpInfoLayer::create();
    EXPECT_DEATH(page->onNodeLoadFinished(page, nullptr), "HelpInfoLayer: this->guideLayerBG is missing");
    EXPECT_TRUE(page->onAssignSBMemberVariable(page, "closeShopLayer", sprite));
    EXPECT_FALSE(page->onAssignSBMemberVariable(page, "skipGuide", sprite));

    HelpLayer* menu = HelpLayer::create();
    EXPECT_DEATH(menu->onNodeLoadFinished(menu, nullptr), "HelpLayer: this->closeBtn is missing");
    EXPECT_DEATH(menu->onAssignSBMemberVariable(menu, "helpCountLab", sprite), "this->helpCountLab");
    EXPECT_TRUE(menu->onAssignSBMemberVariable(menu, "rightMaskLayer", sprite));
    EXPECT_FALSE(menu->onAssignSBMemberVariable(menu, "maskBG", sprite));

    Guide_6* versus = Guide_6::create();
    EXPECT_DEATH(versus->onNodeLoadFinished(versus, nullptr), "Guide_6: this->flag1 is missing");
    EXPECT_DEATH(versus->onAssignSBMemberVariable(versus, "layer1", sprite), "this->layer1");
    EXPECT_DEATH(versus->onAssignSBMemberVariable(versus, "mountainsBG", sprite), "this->mountainsBG");
    EXPECT_TRUE(versus->onAssignSBMemberVariable(versus, "putMonsterListLayer", layer));
    EXPECT_TRUE(versus->onAssignSBMemberVariable(versus, "otherProgressPoint", sprite));
    // The single-field demonstrations' names are not this one's.
    EXPECT_FALSE(versus->onAssignSBMemberVariable(versus, "cannonPoint", sprite));
    // Names match whole: flag1 is a member here, yet "flag" is declined.
    EXPECT_FALSE(versus->onAssignSBMemberVariable(versus, "flag", sprite));
    // Without a scene file loaded this array is null, while the two below already exist and are
    // empty.
    EXPECT_EQ(versus->getRemoveBulletArray(), nullptr);
    EXPECT_EQ(versus->getCannonBallArray2()->count(), 0);
    EXPECT_EQ(versus->getMonsterArray2()->count(), 0);
}

} // namespace
