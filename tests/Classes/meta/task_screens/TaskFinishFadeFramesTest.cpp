// The task reward's pop-up fades out over the task screen as one picture, read from the drawn
// frames: its plate never lets the rows beneath read through while its picture and amount stand
// whole over it.
#include "TaskScreenFixture.h"
#include "harness/FrameChecks.h"
#include "meta/TaskFinishSpr.h"

namespace {

using taskscreens::TaskScreenFixture;

class TaskFinishFadeFramesTest : public TaskScreenFixture { };

TEST_F(TaskFinishFadeFramesTest, ThePopUpFadesAsOnePictureOverTheRows)
{
    data()->setTaskSystemOpenState(2);
    TaskLayer* screen = openTasks();
    ASSERT_NE(screen, nullptr);
    frames(0.5f); // the task screen's own fade-in
    TaskFinishSpr* popup = TaskFinishSpr::showOn(screen, 1300, 4, 20);
    ASSERT_NE(popup, nullptr);
    const e2d::RefPtr<TaskFinishSpr> keep(popup);
    frames(0.6f); // grown in, held whole
    const e2dtest::PixelBuffer whole = drawnInWindow(1e-6f, e2dtest::kBlack);
    popup->setVisible(false);
    const e2dtest::PixelBuffer beneath = drawnInWindow(1e-6f, e2dtest::kBlack);
    popup->setVisible(true);
    const framechecks::FadeFollowed fade = framechecks::followFade(
        beneath, whole, "the pop-up", 20, 3,
        [&] {
            frames(3.0f / 60);
            return popup->getParent() != nullptr;
        },
        [&] { return drawnInWindow(1e-6f, e2dtest::kBlack); });
    for (const std::string& fault : fade.faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(fade.midway, 3) << "the frames of the fade";
    EXPECT_EQ(popup->getParent(), nullptr) << "gone at the fade's end";
}

} // namespace
