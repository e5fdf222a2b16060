// What a headless battle records: its sounds, task reports and online events through the
// seams, and the trace lines it writes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../data/userdata/TempFolders.h"
#include "base/LegacyArray.h"
#include "battle/BattleReports.h"
#include "battle/BattleTrace.h"
#include "toolkit/BattleSound.h"
#include "versus/OnlineSenders.h"

namespace {

// Exercises the recorders that stand in for the sound engine, the task listener and the online
// senders, and then the writer of trace lines. The first three are installed process-wide, so each
// test takes its own object or callback out again with nullptr before its locals end. Records are
// compared as whole ordered lists, so a missing, extra or swapped entry fails. The trace tests
// share nothing and write to a local stream or compare returned text.
TEST(BattleSound, EffectsGoToTheInstalledEngineUntilItIsRemoved)
{
    battlesound::RecordingEngine recorder;
    std::vector<std::string> told;
    // The callback runs once for each effect, in the order of the recorder's own list, so both
    // lists must come out equal.
    recorder.onEffect = [&](const char* file) { told.push_back(file); };
    battlesound::setEngine(&recorder);
    EXPECT_EQ(battlesound::engine(), &recorder);
    EXPECT_EQ(battlesound::playEffect("char1_dead.mp3"), 0u) << "nothing plays without forwarding";
    // This call goes to the engine directly and not through the free function, and it has to be
    // recorded as well.
    battlesound::engine()->playEffect("UI_Click_Skill.mp3");
    battlesound::setEngine(nullptr);
    EXPECT_EQ(battlesound::engine(), SoundKit::SimpleAudioEngine::getInstance());
    const std::vector<std::string> expected = {"char1_dead.mp3", "UI_Click_Skill.mp3"};
    EXPECT_EQ(recorder.effects(), expected);
    EXPECT_EQ(told, expected);
}

TEST(BattleReports, TheListenerHearsEachEventAfterTheTaskManager)
{
    TempFolders folders("battle-reports");
    std::vector<std::pair<float, int>> heard;
    battlereports::setListener([&](float value, int udid) { heard.emplace_back(value, udid); });
    battlereports::taskProgress(1.0f, 10036);
    battlereports::taskProgress(-1.0f, 10004);
    battlereports::setListener(nullptr);
    // With the listener gone this report must not reach the list, so 10037 is absent from the
    // expected pairs.
    battlereports::taskProgress(1.0f, 10037);
    const std::vector<std::pair<float, int>> expected = {{1.0f, 10036}, {-1.0f, 10004}};
    EXPECT_EQ(heard, expected);
}

TEST(OnlineSenders, TheRecorderKeepsEachCallUntilSendersAreInstalled)
{
    RecordingOnlineSenders* recorder = RecordingOnlineSenders::shared();
    // The recorder is shared by the whole process and may still hold calls from earlier tests.
    recorder->clear();
    ASSERT_EQ(OnlineSenders::get(), recorder);
    // An array is recorded as its element count: these two entries give "faceMask_Add_Chick 2",
    // and the null array below gives 0.
    e2d::__Array* chicks = e2d::__Array::create();
    chicks->addObject(e2d::__Array::create());
    chicks->addObject(e2d::__Array::create());
    OnlineSenders::get()->addMonsterSelector(1101, 7);
    OnlineSenders::get()->bulletFireSelector(1, 12, 48.5f);
    OnlineSenders::get()->bulletHitMonsterSelector(7, 12.25f, 1, 640.5f, 150);
    OnlineSenders::get()->faceMask_Add_Chick(chicks);
    OnlineSenders::get()->faceMask_Fear_Skill(nullptr);

    struct Installed : RecordingOnlineSenders { };
    // A second recorder with its own list shows which of the two received a call. It is a local
    // object, so it must be uninstalled before the test returns.
    Installed other;
    OnlineSenders::install(&other);
    OnlineSenders::get()->monsterDieSelector(7);
    OnlineSenders::install(nullptr);

    const std::vector<std::string> expected = {"addMonsterSelector 1101 7", "bulletFireSelector 1 12 48.5",
        "bulletHitMonsterSelector 7 12.25 1 640.5 150", "faceMask_Add_Chick 2", "faceMask_Fear_Skill 0"};
    EXPECT_EQ(recorder->calls(), expected);
    EXPECT_EQ(other.calls(), std::vector<std::string>{"monsterDieSelector 7"});
    recorder->clear();
}

TEST(BattleTrace, LinesCarryFrameTimeAndKindInOrder)
{
    std::ostringstream out;
    battletrace::Writer trace(out);
    trace.setFrame(0, 0);
    trace.state(1, 27);
    // The time is computed in float and widened to double, so it prints as 1.0166667699813843. The
    // angle 48.6f turns into 48.599998474121094 in the same way.
    trace.setFrame(61, 61 * (1.0f / 60));
    trace.spawn(1101, 0, 1200, 150.5);
    trace.shot(1, 48.6f, 170, 230);
    trace.hit(1101, 0, 1, 25);
    trace.sound("UI_Click_Skill.mp3");
    trace.line("note", {{"text", "say \"hi\"\n\xe4"}, {"nan", 0.0 / 0.0}});
    EXPECT_EQ(out.str(),
        "{\"frame\":0,\"time\":0,\"kind\":\"state\",\"from\":1,\"to\":27}\n"
        "{\"frame\":61,\"time\":1.0166667699813843,\"kind\":\"spawn\",\"id\":1101,\"udid\":0,\"x\":1200,\"y\":150.5}\n"
        "{\"frame\":61,\"time\":1.0166667699813843,\"kind\":\"shot\",\"bullet\":1,\"angle\":48.599998474121094,"
        "\"x\":170,\"y\":230}\n"
        "{\"frame\":61,\"time\":1.0166667699813843,\"kind\":\"hit\",\"id\":1101,\"udid\":0,\"bullet\":1,\"attack\":25}"
        "\n"
        "{\"frame\":61,\"time\":1.0166667699813843,\"kind\":\"sound\",\"file\":\"UI_Click_Skill.mp3\"}\n"
        "{\"frame\":61,\"time\":1.0166667699813843,\"kind\":\"note\",\"text\":\"say \\\"hi\\\"\\n\\u00E4\","
        "\"nan\":null}\n");
    // One line for each of the six events; setFrame only changes the stamp and writes nothing.
    EXPECT_EQ(trace.lines(), 6);
}

TEST(BattleTrace, NumbersReadBackExactly)
{
    for (double value : {0.1, 1.0 / 3, 1e-7, 123456789.0, -2.5, double(1.0f / 60), 1e300}) {
        const std::string text = battletrace::Writer::number(value);
        // The comparison is exact on purpose: too few digits for 1.0 / 3, or a lost exponent on
        // 1e300, would read back as another number.
        EXPECT_EQ(std::stod(text), value) << text;
    }
}

} // namespace
