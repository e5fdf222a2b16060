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
    const framechecks::Box window{0, 0, whole.width(), whole.height()};
    int midway = 0;
    for (int frame = 0; frame < 60 && popup->getParent(); frame += 3) {
        frames(3.0f / 60);
        if (!popup->getParent())
            break;
        const framechecks::FadeReading reading =
            framechecks::fadedAsOne(beneath, whole, drawnInWindow(1e-6f, e2dtest::kBlack), window);
        for (const std::string& fault : reading.faults)
            ADD_FAILURE() << "frame " << frame << " at " << reading.share << " of the pop-up: " << fault;
        midway += reading.share > 0.2 && reading.share < 0.8;
    }
    EXPECT_GE(midway, 3) << "the frames of the fade";
    EXPECT_EQ(popup->getParent(), nullptr) << "gone at the fade's end";
}

} // namespace
