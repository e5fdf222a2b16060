// The wave-plan generator: the committed classes are what the data gives, a small data set is
// written as expected, and bad data is refused with file and line, writing nothing. The author of
// the campaign plans given by their facts writes the committed data again byte for byte and refuses
// typed lists that break their table's rules, naming plan, record and rule.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/CommandRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the two Python scripts as child processes and judges them by exit status, printed text and
// the files they leave. The generator turns plan texts and monster rows into C++ classes; the
// author turns a typed list into the plan data the generator reads. Tests with made-up data work
// in a scratch folder under the build directory, so the committed files are only read. Refusals
// are tested with data broken in one place, looking for the exact message and for no output at
// all.
const std::string kGenerator = std::string(E2D_SOURCE_DIR) + "/tools/wave_plans/generate.py";
const std::string kAuthor = std::string(E2D_SOURCE_DIR) + "/tools/wave_plans/author.py";
const fs::path kTypedData = fs::path(E2D_SOURCE_DIR) / "tools/wave_plans/plans/campaign_ch1_ch4.txt";
const fs::path kAuthoredData = fs::path(E2D_SOURCE_DIR) / "tools/wave_plans/plans/campaign_ch1_ch4_authored.txt";

using GeneratorRun = e2dtest::CommandRun;

// Standard output and error together.
GeneratorRun runScript(const std::string& script, const std::string& arguments)
{
    // Joining the two streams lets a test find a message wherever the script prints it. The
    // arguments reach the shell as they stand, so paths in them must be free of blanks and
    // characters special to a shell.
    return e2dtest::runCommand("python3 " + script + " " + arguments + " 2>&1");
}

GeneratorRun runGenerator(const std::string& arguments) { return runScript(kGenerator, arguments); }

void writeFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before a
    // script is started.
    std::ofstream(path) << text;
}

// A file that cannot be opened gives an empty string, so a search for expected text then fails in
// the test itself.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A scratch data set: the monster rows 1, 2 and 9922 and a plans folder.
class WavePlanGenerator : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder for each test name keeps the tests apart, and clearing it first means that
        // output found later was written by this run.
        dir = fs::path(E2D_BINARY_DIR) / "wave_plans_test" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        // The second value of a row is the monster id. Row 3 is needed by the plan that copies id
        // 2 with "id+1"; without it that copy would be refused.
        writeFile(dir / "rows.cpp",
            "const MonsterRow kMonsterRows[] = {\n    {22, 1, 1000},\n    {22, 2, 1200},\n"
            "    {22, 3, 20},\n    {22, 9922, 9000},\n};\n");
        writeFile(dir / "plans" / "escort.txt",
            "plan FireManEscort_1\n  0.2 1\nend\nplan FireManEscort_2 empty\n"
            "plan FireManEscort_3 = FireManEscort_1 id+1\n");
        // Every plan outside chapters 1 to 4 must be given.
        std::string rest;
        // Names are chapter, level and difficulty as digits, here 511 to 663: 2 chapters of 6
        // levels with 3 plans each, 36 in all.
        for (int chapter = 5; chapter <= 6; ++chapter)
            for (int level = 1; level <= 6; ++level)
                for (int d = 1; d <= 3; ++d)
                    rest += "plan " + std::to_string(chapter * 100 + level * 10 + d) + " empty\n";
        for (int n = 1; n <= 15; ++n)
            rest += "plan Endless_" + std::to_string(n) + " empty\n";
        for (int n = 1; n <= 15; ++n)
            rest += "plan HitAirForce_" + std::to_string(n) + " empty\n";
        // The only plan in this file with records; the others are declared empty, which counts as
        // given.
        rest += "plan PVP_1\n  12.0 2\n  15.5 1\nend\n";
        writeFile(dir / "plans" / "rest.txt", rest);
    }

    // All three paths point into the scratch folder, so neither the inputs nor the output are the
    // committed ones. The extra arguments come last, for example "--check".
    GeneratorRun generate(const std::string& extra = "")
    {
        return runGenerator("--plans " + (dir / "plans").string() + " --rows " + (dir / "rows.cpp").string() +
            " --out " + (dir / "out").string() + " " + extra);
    }

    fs::path dir;
};

// Uses no fixture, and so a suite name of its own, since GoogleTest does not let TEST and TEST_F
// share one. Without paths the script checks its default ones; a failure here means the classes
// have to be generated again.
TEST(WavePlanGeneratorOutput, CommittedFilesAreCurrent)
{
    GeneratorRun run = runGenerator("--check");
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(WavePlanGenerator, WritesStraightLineClassesWithDerivedValues)
{
    // Covers the forms a plan can take. Plan 112 copies the list with both changes applied: (2, id
    // 1) becomes (0.5, id 2) and (3.5, id 2) becomes (2.0, id 3). Plan 182 has two records at one
    // time, written as "48" and "48.0", and a boss.
    writeFile(dir / "plans" / "campaign.txt",
        "list shared\n  2 1\n  3.5 2\nend\n"
        "plan 111\n  0.2 1   # first\n  2.6000001 2\nend\n"
        "plan 182 boss 9922\n  48 1\n  48.0 2\nend\n"
        "plan 112 = shared id+1 time-1.5\n");
    GeneratorRun run = generate();
    ASSERT_EQ(run.status, 0) << run.output;
    // Campaign plans of chapters 1 to 4 may be absent: the run still succeeds and only reports
    // them.
    EXPECT_NE(run.output.find("still to author"), std::string::npos) << run.output;

    const std::string c111 = readFile(dir / "out/Classes/waves/CheckPointInfo/CheckPointInfo_1_1_1.cpp");
    EXPECT_NE(c111.find("edit the generator"), std::string::npos);
    // The time is carried over as typed, so 2.6000001 is not rounded to 2.6, and the comment after
    // the first record is dropped.
    EXPECT_NE(c111.find("    monsters->addObject(addmonster(1, 0.2f, 1));\n"
                        "    monsters->addObject(addmonster(2, 2.6000001f, 1));\n"
                        "    setMonsterArray(monsters);\n"),
        std::string::npos)
        << c111;
    const std::string c182 = readFile(dir / "out/Classes/waves/CheckPointInfo/CheckPointInfo_1_8_2.cpp");
    // Both spellings of 48 come out as 48.0f, and records with equal times keep the order of the
    // data.
    EXPECT_NE(
        c182.find("addmonster(1, 48.0f, 1));\n    monsters->addObject(addmonster(2, 48.0f, 1));"), std::string::npos);
    // The boss goes into an array apart from the monsters, with a time of its own.
    EXPECT_NE(c182.find("bosses->addObject(addmonster(9922, 2.0f, 1));"), std::string::npos);
    const std::string c112 = readFile(dir / "out/Classes/waves/CheckPointInfo/CheckPointInfo_1_1_2.cpp");
    EXPECT_NE(
        c112.find("addmonster(2, 0.5f, 1));\n    monsters->addObject(addmonster(3, 2.0f, 1));"), std::string::npos)
        << c112;
    // No loops or conditions in a plan's records.
    for (const char* word : {"for (", "while", "? "})
        EXPECT_EQ(c112.find(word), std::string::npos) << word;

    // A plan without data is an empty class; a declared-empty plan too.
    const std::string c113 = readFile(dir / "out/Classes/waves/CheckPointInfo/CheckPointInfo_1_1_3.cpp");
    EXPECT_EQ(c113.find("initCheckPointInfo"), std::string::npos);
    const std::string table = readFile(dir / "out/Classes/waves/CheckPointInfo/WavePlanTable.cpp");
    // Plan 479 is not in the data, yet the table must be able to create its class.
    EXPECT_NE(table.find("case 479: return CheckPointInfo_479::create();"), std::string::npos);
    EXPECT_NE(table.find("add(2, 0.2f);"), std::string::npos) << "escort 3 = escort 1 with ids + 1";
    EXPECT_TRUE(fs::exists(dir / "out/tests/Classes/waves/PlanData.inc"));
}

TEST_F(WavePlanGenerator, RefusesBadDataNamingFileAndLineAndWritesNothing)
{
    const struct {
        const char* data;
        const char* message;
    } cases[] = {
        {"plan 111\n  0.2 1\n  1.0 1234\nend\n", "campaign.txt:3: monster id 1234 has no monster row"},
        {"plan 182 boss 991\n  0.2 1\nend\n", "campaign.txt:1: boss id 991 has no monster row"},
        {"plan 111\n  nan 1\nend\n", "campaign.txt:2: time \"nan\" is not finite"},
        {"plan 111\n  inf 1\nend\n", "campaign.txt:2: time \"inf\" is not finite"},
        {"plan 111\n  -0.5 1\nend\n", "campaign.txt:2: time \"-0.5\" is negative"},
        {"plan 111\n  0.2x 1\nend\n", "campaign.txt:2: time \"0.2x\" is not a number"},
        {"plan 111\n  0.2 1 1\nend\n", "campaign.txt:2: a record is a time and a monster id"},
        {"plan 111\n  0.2 one\nend\n", "campaign.txt:2: monster id \"one\" is not a whole number"},
        {"\n  0.2 1\n", "campaign.txt:2: a record outside any list or plan"},
        {"plan 111\n  0.2 1\n", "campaign.txt:1: the block of 111 has no \"end\""},
        {"plan 119\n  0.2 1\nend\n", "campaign.txt:1: \"119\" is not a plan name"},
        {"plan 111 empty\nplan 111 empty\n", "campaign.txt:2: 111 is already defined at campaign.txt:1"},
        {"plan 112 = nothing\n", "campaign.txt:1: 112 copies \"nothing\", which is not defined"},
        {"plan 111\n  3 1\nend\nplan 112 = 111 time-5\n", "campaign.txt:4: 112 gives the negative time -2"},
        {"plan 111\n  3 2\nend\nplan 112 = 111 id+7\n",
            "campaign.txt:4: 112 gives monster id 9, which has no monster row"},
        {"plan 111 twice\n", "campaign.txt:1: unexpected \"twice\" after the plan name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Removed before each case, so that a folder found afterwards can only come from the run
        // that should have been refused.
        fs::remove_all(dir / "out");
        writeFile(dir / "plans" / "campaign.txt", c.data);
        GeneratorRun run = generate();
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing written"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir / "out")) << "a refused run writes nothing";
    }
    // A missing plan outside chapters 1 to 4 is refused too.
    writeFile(dir / "plans" / "campaign.txt", "");
    // Leaves PVP_1 as the only plan of this file, so the 66 others it held are no longer given.
    // The campaign file is emptied first, so that the last broken case cannot be what is refused.
    writeFile(dir / "plans" / "rest.txt", "plan PVP_1 empty\n");
    GeneratorRun run = generate();
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("is missing"), std::string::npos) << run.output;
}

TEST_F(WavePlanGenerator, CheckModeReportsStaleOutput)
{
    writeFile(dir / "plans" / "campaign.txt", "plan 111\n  0.2 1\nend\n");
    // Check mode compares with output that exists, so a full run has to come first. The next line
    // shows that unchanged data passes, which ties the later failure to the changed time.
    ASSERT_EQ(generate().status, 0);
    EXPECT_EQ(generate("--check").status, 0);
    writeFile(dir / "plans" / "campaign.txt", "plan 111\n  0.3 1\nend\n");
    GeneratorRun run = generate("--check");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("stale output"), std::string::npos) << run.output;
    // The old time is still in the class after the data moved to 0.3, so the check did not bring
    // the file up to date.
    EXPECT_NE(
        readFile(dir / "out/Classes/waves/CheckPointInfo/CheckPointInfo_1_1_1.cpp").find("0.2f"), std::string::npos)
        << "check mode writes nothing";
}

// The author of the campaign plans that the level tables give only by their facts.
TEST(WavePlanAuthor, WritesTheCommittedDataAgainByteForByte)
{
    // Checks the committed file in place, while the second run writes a fresh copy elsewhere. The
    // comparison below therefore does not rest on the script's own verdict.
    GeneratorRun check = runScript(kAuthor, "--check");
    EXPECT_EQ(check.status, 0) << check.output;
    const fs::path dir = fs::path(E2D_BINARY_DIR) / "wave_plans_test" / "author_again";
    fs::remove_all(dir);
    fs::create_directories(dir);
    GeneratorRun run = runScript(kAuthor, "--out " + (dir / "authored.txt").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(readFile(dir / "authored.txt"), readFile(kAuthoredData));
}

TEST(WavePlanAuthor, RefusesATypedListThatBreaksItsTableNamingPlanRecordAndRule)
{
    // Each case changes one line of the real typed data. The blanks and line breaks around it make
    // it match a whole line, so 8.6 is not found inside 18.6.
    const struct {
        const char* from; // a line of the typed data, and what it becomes
        const char* to;
        const char* message;
    } cases[] = {
        // Level 1-3 easy: a second record before 1 s.
        {"\n    1.5 1107\n", "\n    0.5 1107\n",
            "plan 131 record 2: the first record is at 0.2 s and the only one before 1 s"},
        // Level 4-8 normal: its wizards written as records 43 to 45.
        {"\n    48.9 42254\n", "\n    48.9 42205\n", "plan 482: id 42205 on 11 records, its row gives 10"},
        // Level 3-1 normal: 27 records of one time and kind shared with the easy list.
        {"\n    8.6 3201\n", "\n    8.7 3201\n",
            "plan 312: shares 26 records of one time and kind with plan 311, its table gives 27"},
    };
    const fs::path dir = fs::path(E2D_BINARY_DIR) / "wave_plans_test" / "author_refusal";
    const std::string typed = readFile(kTypedData);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        fs::remove_all(dir);
        // A fresh copy for each case, so the changes do not add up and each message has a single
        // cause.
        std::string broken = typed;
        const std::size_t at = broken.find(c.from);
        // If the typed data no longer holds this line, the case would break nothing; stopping here
        // tells that apart from a script that fails to refuse.
        ASSERT_NE(at, std::string::npos);
        broken.replace(at, std::string(c.from).size(), c.to);
        writeFile(dir / "typed.txt", broken);
        GeneratorRun run =
            runScript(kAuthor, "--typed " + (dir / "typed.txt").string() + " --out " + (dir / "authored.txt").string());
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("nothing written"), std::string::npos) << run.output;
        // The folder was cleared at the start of the case, so this file could only come from the
        // refused run.
        EXPECT_FALSE(fs::exists(dir / "authored.txt")) << "a refused run writes nothing";
    }
}

} // namespace
