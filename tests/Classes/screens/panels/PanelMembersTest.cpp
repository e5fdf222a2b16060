// A panel's scene file that lacks a member, or gives one of the wrong class, is a broken
// resource: reading it stops the program with a line naming the member.
#include "../../../engine/platform/DeathTestFolder.h"
#include "PanelFixture.h"
#include "harness/FixtureScenes.h"

namespace {

// Writes small broken scene files and reads each one in a death test, expecting the program to
// stop with a message that names the panel's class and the member at fault.
class PanelMembersTest : public panelstest::PanelFixture { };

TEST_F(PanelMembersTest, AMissingOrMistypedMemberStopsTheReadNamingIt)
{
    e2dtest::ThreadsafeDeathTests deaths;
    struct Case {
        const char* rootClass;
        const char* member;
        const char* memberClass;
        const char* message;
    };
    // Rows without a member write a bare root, so the first member looked for is reported. The
    // last two rows give one member of the wrong class and lack others too, yet the class fault is
    // the one named, so it is found before the check for missing members.
    const Case cases[] = {
        {"PauseLayer", nullptr, nullptr, "PauseLayer: this->bg_mask is missing"},
        {"ResultLayer", nullptr, nullptr, "ResultLayer: this->bg_mask is missing"},
        {"GameDeathAnimation", nullptr, nullptr, "GameDeathAnimation: this->mask_BG is missing"},
        {"ResultLayer", "checkPointLab", "E2DSprite", "ResultLayer: this->checkPointLab is not of its class"},
        {"GameDeathAnimation", "frame1", "E2DLabelTTF", "GameDeathAnimation: this->frame1 is not of its class"},
    };
    const e2dtest::FixtureScenes fixtures;
    for (const Case& c : cases) {
        scenewriter::Document document;
        document.root.className = c.rootClass;
        if (c.member) {
            scenewriter::NodeRecord child;
            child.className = c.memberClass;
            child.assignTarget = 1;
            child.memberName = c.member;
            document.root.children.push_back(child);
        }
        const std::string file = std::string("broken_") + c.rootClass + ".sbi";
        ASSERT_TRUE(scenewriter::writeFile(folder.path() + "/" + file, scenewriter::writeDocument(document)));
        // The read runs in a child process, so its stop leaves the test going. The message is
        // matched as a regular expression against the child's error output.
        EXPECT_DEATH(screens::openScreenFile(file.c_str()), c.message) << c.rootClass;
    }
}

} // namespace
