// The pace of the lines the other side can repeat at will: one a kind a second, and the lines
// held back told with their count once the second is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/CapturedOutput.h"
#include "versus/OnlineDropLog.h"

namespace {

struct Step {
    // Seconds to move on (then no line), or the kind of a line.
    float seconds;
    int kind;
    const char* line;
    // What the step logs.
    const char* logged;
};

TEST(OnlineDropLogTest, OneLineAKindASecondAndTheRestCounted)
{
    const std::vector<Step> steps = {
        {0.0f, 1, "a", "e2d: a\n"},
        {0.0f, 1, "b", ""},
        {0.0f, 2, "x", "e2d: x\n"},
        {0.5f, 0, nullptr, ""},
        {0.0f, 1, "c", ""},
        // The second since "a" is over: the last held line, with the count.
        {0.5f, 0, nullptr, "e2d: c (the last of 2 such lines in a second)\n"},
        // That line opened a new second for the kind.
        {0.0f, 1, "d", ""},
        {0.25f, 0, nullptr, ""},
        {1.0f, 0, nullptr, "e2d: d (the last of 1 such lines in a second)\n"},
        // A kind quiet for a second logs its next line at once.
        {1.0f, 0, nullptr, ""},
        {0.0f, 1, "e", "e2d: e\n"},
        {0.0f, 2, "y", "e2d: y\n"},
        // A clock that goes back moves nothing: the kind is still in its second.
        {-3.0f, 0, nullptr, ""},
        {0.0f, 2, "z", ""},
    };
    OnlineDropLog log;
    for (size_t n = 0; n < steps.size(); ++n) {
        const Step& step = steps[n];
        e2dtest::CapturedOutput output;
        if (step.line)
            log.log(step.kind, step.line);
        else
            log.advance(step.seconds);
        EXPECT_EQ(output.take(), step.logged) << "step " << n;
    }
    EXPECT_EQ(log.heldBack(2), 1);
    EXPECT_EQ(log.heldBack(1), 0);
    e2dtest::CapturedOutput output;
    log.advance(1.0f);
    log.log(2, "w");
    EXPECT_EQ(output.take(), "e2d: z (the last of 1 such lines in a second)\n");
    EXPECT_EQ(log.heldBack(2), 1);
}

} // namespace
