// The scene files of the host and the help page close only through their "fadeout"
// timeline: a file without it would never close.
#include "HelpFixture.h"
#include "scenebuilder/SBAnimationManager.h"

namespace {

using helptest::HelpFixture;

class HelpPackTest : public HelpFixture { };

TEST_F(HelpPackTest, EveryHostAndHelpFileHasItsFadeout)
{
    for (const char* file : {"GuideLayer_BG_1.sbi", "HelpLayer.sbi"}) {
        SCOPED_TRACE(file);
        const e2d::RefPtr<e2d::Node> root(screens::openScreenFile(file));
        ASSERT_NE(root, nullptr);
        auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(root->getUserObject());
        ASSERT_NE(timelines, nullptr);
        EXPECT_NE(timelines->getSequenceId("fadeout"), -1);
    }
}

} // namespace
