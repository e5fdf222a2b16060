// The CSV reader: splitting, lines of a file, the cached table, and a mutation run over
// outside bytes.
#include <random>
#include <string>
#include <vector>

#include "CsvFixture.h"
#include "data/CsvUtil.h"

namespace {

// Copies each piece into a std::string, so the result stays valid after the array is released and
// can be compared as a whole. The array must not be null and must hold only strings.
std::vector<std::string> texts(e2d::__Array* pieces)
{
    std::vector<std::string> out;
    for (ssize_t i = 0; i < pieces->count(); ++i)
        out.emplace_back(static_cast<e2d::__String*>(pieces->getObjectAtIndex(i))->getCString());
    return out;
}

TEST(StringUtilSplit, EmptyPieceEndsTheSplitting)
{
    e2d::AutoreleasePool pool("split");
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // On meeting an empty piece the splitter stops and hands over the rest, separator included, as
    // one last piece: "a,,b" gives "a" and ",b", and "a,b,," ends with ",". A single trailing
    // separator leaves no rest and adds nothing. A carriage return is ordinary text and stays.
    const Case cases[] = {
        {"a,b,c", {"a", "b", "c"}}, {"a,b,", {"a", "b"}},   {"a,b,,", {"a", "b", ","}},
        {"a,,b", {"a", ",b"}},      {",a,b", {",a,b"}},     {",", {","}},
        {"abc", {"abc"}},           {"", {}},               {"x\r", {"x\r"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(StringUtil::getInstance()->split(c.text, ",")), c.pieces) << c.text;
    // Only the first character separates; no separator at all keeps the text whole.
    EXPECT_EQ(texts(StringUtil::getInstance()->split("a;b,c", ";,")), (std::vector<std::string>{"a", "b,c"}));
    EXPECT_EQ(texts(StringUtil::getInstance()->split("a,b", "")), (std::vector<std::string>{"a,b"}));
    EXPECT_EQ(texts(StringUtil::getInstance()->split(nullptr, ",")), std::vector<std::string>{});
}

TEST(StringUtilSplit, OnePieceIsBounded)
{
    e2d::AutoreleasePool pool("long piece");
    const std::string longText(200000, 'x');
    auto pieces = texts(StringUtil::getInstance()->split(longText.c_str(), ","));
    ASSERT_EQ(pieces.size(), 1u);
    // A piece is cut at 102399 characters, one less than 100 * 1024. The other 97601 are dropped
    // and do not come back as a second piece, as the size check above shows.
    EXPECT_EQ(pieces[0].size(), 102399u);
}

using FileLoadUtilLines = CsvFixture;

TEST_F(FileLoadUtilLines, LinesOfAFile)
{
    struct Case {
        std::string content;
        std::vector<std::string> lines;
    };
    // Only the line feed ends a line, so a Windows file keeps its carriage return at the end of
    // each one. The zero byte case passes its length explicitly, because a plain literal would
    // stop at that byte; the reader itself stops there and gives only "r1".
    const Case cases[] = {
        {"r1\nr2\n", {"r1", "r2"}},
        {"r1\nr2", {"r1", "r2"}},
        {"r1\r\nr2\r\n", {"r1\r", "r2\r"}},
        // Blank lines are dropped and do not swallow what follows them.
        {"r1\n\nr2\nr3", {"r1", "r2", "r3"}},
        {"r1\n\n", {"r1"}},
        {"\n\nr1", {"r1"}},
        {std::string("r1\0r2", 5), {"r1"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The same name is rewritten for each case, so a reader that kept earlier content would
        // fail from the second case on.
        writeFile("lines.csv", c.content);
        EXPECT_EQ(texts(FileLoadUtil::getInstance()->getDataLines("lines.csv")), c.lines);
    }
    EXPECT_EQ(texts(FileLoadUtil::getInstance()->getDataLines("missing.csv")), std::vector<std::string>{});
}

TEST_F(FileLoadUtilLines, ALongLineKeepsEveryFieldAndAZeroByteIsReported)
{
    // Two fields of 60000 make a line longer than the 102399 limit on one split piece, while each
    // field stays below it.
    const std::string field(60000, 'x');
    writeFile("long.csv", field + "," + field + ",last\nr2\n");
    auto lines = texts(FileLoadUtil::getInstance()->getDataLines("long.csv"));
    ASSERT_EQ(lines.size(), 2u);
    // 2 * 60000 plus two commas and the four letters of "last" makes 120006: the line arrives
    // uncut.
    EXPECT_EQ(lines[0].size(), 2 * field.size() + 6);
    CsvUtil::getInstance()->loadFile("long.csv");
    auto* first = static_cast<e2d::__Array*>(CsvUtil::getInstance()->getFile("long.csv")->getObjectAtIndex(0));
    EXPECT_EQ(texts(first).back(), "last");

    // The length of 5 counts the leading zero byte, the text "a,b" and the line feed. With the
    // zero byte first no line is left, and the log has to say why.
    writeFile("zero.csv", std::string("\0a,b\n", 5));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(texts(FileLoadUtil::getInstance()->getDataLines("zero.csv")).empty());
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("a 0 byte at byte 0 ends the text"), std::string::npos) << log;
}

using CsvUtilTable = CsvFixture;

TEST_F(CsvUtilTable, LoadCachesRowsAndReloadsAnew)
{
    std::string row;
    // Builds "0,1,...,17", 18 fields with no leading comma, so the last field can be recognised as
    // "17".
    for (int i = 0; i < 18; ++i) row += (i ? "," : "") + std::to_string(i);
    writeFile("t.csv", row + "\n" + row + "\n" + row + "\n");
    CsvUtil* csv = CsvUtil::getInstance();
    // A file that was never loaded reports a size of zero and needs no load first.
    EXPECT_EQ(csv->getFileRowColNum("never.csv").width, 0.0f);
    csv->loadFile("t.csv");
    // The width is the number of rows and the height the number of columns, the reverse of what
    // the words suggest: 3 rows of 18 fields.
    EXPECT_EQ(csv->getFileRowColNum("t.csv").width, 3.0f);
    EXPECT_EQ(csv->getFileRowColNum("t.csv").height, 18.0f);
    auto* first = static_cast<e2d::__Array*>(csv->getFile("t.csv")->getObjectAtIndex(0));
    EXPECT_EQ(texts(first).back(), "17");

    writeFile("t.csv", "a,b\n");
    // Loading a name again replaces its cached table: one row of two fields, with nothing left of
    // the 3 by 18 before it.
    csv->loadFile("t.csv");
    EXPECT_EQ(csv->getFileRowColNum("t.csv").width, 1.0f);
    EXPECT_EQ(csv->getFileRowColNum("t.csv").height, 2.0f);

    // Loading a file that has gone leaves an empty table under its name, neither the old rows nor
    // a null pointer.
    removeFile("t.csv");
    csv->loadFile("t.csv");
    ASSERT_NE(csv->getFile("t.csv"), nullptr);
    EXPECT_EQ(csv->getFile("t.csv")->count(), 0);
    EXPECT_EQ(csv->getFileRowColNum("t.csv").height, 0.0f);
}

TEST_F(CsvUtilTable, MutatedFilesNeverBreakTheReader)
{
    const std::string seed = "1,面具,0,100,2,2,p.sbi,x,5,6,empty,empty,empty,empty,1,1,2,1\r\n"
                             "2,b,1,12.5,3,1,empty,x,7,empty,empty,empty,empty,empty,0,2,4,3\n";
    // The fixed seed makes each run produce the same files, so a failure can be repeated.
    std::mt19937 rng(20261215);
    const char alphabet[] = {',', '\n', '\r', '\0', 'e', '9', '\xff', '-'};
    for (int iteration = 0; iteration < 2000; ++iteration) {
        // One pool per round releases that round's temporary objects, which would otherwise pile
        // up over 2000 loads.
        e2d::AutoreleasePool pool("fuzz");
        std::string bytes = seed;
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size: inserting at the end is valid, but erasing and
            // overwriting need an existing byte, hence their bounds checks.
            const size_t at = rng() % (bytes.size() + 1);
            switch (rng() % 3) {
            case 0: bytes.insert(at, 1, alphabet[rng() % sizeof alphabet]); break;
            case 1: if (at < bytes.size()) bytes.erase(at, 1); break;
            default: if (at < bytes.size()) bytes[at] = static_cast<char>(rng() & 0xff); break;
            }
        }
        writeFile("fuzz.csv", bytes);
        CsvUtil::getInstance()->loadFile("fuzz.csv");
        e2d::__Array* rows = CsvUtil::getInstance()->getFile("fuzz.csv");
        ASSERT_NE(rows, nullptr);
        size_t total = 0;
        for (ssize_t r = 0; r < rows->count(); ++r) {
            auto* row = static_cast<e2d::__Array*>(rows->getObjectAtIndex(r));
            EXPECT_GT(row->count(), 0);
            for (const std::string& f : texts(row)) {
                EXPECT_FALSE(f.empty());
                EXPECT_EQ(f.find('\n'), std::string::npos);
                total += f.size();
            }
        }
        // The fields are pieces of the file, so together they can never be longer than it. A
        // larger total would mean bytes read twice or from outside the text.
        EXPECT_LE(total, bytes.size());
    }
}

} // namespace
